// A module without plug-ins that tells when its static destructors run.

#include <cstdio>

#include "vantorel/ofx/support/plugin_factory.h"

namespace {

const struct Witness {
  ~Witness() {
    std::fputs("destroyed;", stderr);
    std::fflush(stderr);
  }
} witness;

}  // namespace

void OFX::Plugin::getPluginIDs(PluginFactoryArray& /*factories*/) {}
