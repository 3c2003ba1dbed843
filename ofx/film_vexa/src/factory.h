#pragma once

#include <mutex>

#include "edition.h"
#include "vantorel/ofx/support/plugin_factory.h"

namespace vantorel::ofx {

/// The plug-in as the host meets it: the host check, the effect's description, and new instances.
class Factory final : public OFX::PluginFactory {
 public:
  Factory(FeatureMask features, FeatureMask default_on);

  void load() override;
  void unload() override;
  void describe(OFX::ImageEffectDescriptor& descriptor) override;
  void describeInContext(OFX::ImageEffectDescriptor& descriptor, OFX::ContextEnum context) override;
  std::unique_ptr<OFX::ImageEffect> createInstance(OfxImageEffectHandle handle,
                                                   OFX::ContextEnum context) override;

 private:
  std::mutex mutex_;  ///< Held for each action, and taken before an instance's own.
  Edition edition_;
};

}  // namespace vantorel::ofx
