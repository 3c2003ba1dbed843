// The one file that is compiled for each deliverable and edition.

#include "factory.h"
#include "identity.h"
#include "vantorel/core/bundle.h"
#include "vantorel/core/log.h"
#include "vantorel/gpu/backend.h"

void OFX::Plugin::getPluginIDs(PluginFactoryArray& factories) {
  using namespace vantorel;
  try {
    set_deliverable({VANTOREL_DELIVERABLE, backend::kernel_library_file()});
    factories.push_back(std::make_unique<ofx::Factory>(VANTOREL_FEATURE_MASK, feature::grain));
    log_message(" **** OFX::Plugin::getPluginIDs = %s", ofx::identity::identifier);
    log_message(" **** OFX::Plugin lib path = %s", get_default_library_path().c_str());
  } catch (...) {
    // The host then sees a module without plug-ins.
    log_message(" **** OFX::Plugin::getPluginIDs error: %s", current_exception_error().message().c_str());
  }
}
