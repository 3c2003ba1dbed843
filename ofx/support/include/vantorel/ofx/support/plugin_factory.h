#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vantorel/ofx/support/effect_descriptor.h"
#include "vantorel/ofx/support/image_effect.h"

namespace OFX {

struct ImageEffectHostDescription {
  std::string hostName;  ///< In reverse-domain form.
};

/// Available from the start of `PluginFactory::load`.
ImageEffectHostDescription getImageEffectHostDescription();

/// A plug-in as the host sees it before there are instances. It lives until the module is unloaded, and may
/// be loaded again after `unload`. An exception from an action becomes that action's failure status.
class PluginFactory {
 public:
  PluginFactory(std::string id, unsigned major_version, unsigned minor_version)
      : id_(std::move(id)), major_version_(major_version), minor_version_(minor_version) {}
  PluginFactory(const PluginFactory&) = delete;
  PluginFactory& operator=(const PluginFactory&) = delete;
  virtual ~PluginFactory() = default;

  virtual void load() {}
  virtual void unload() {}
  virtual void describe(ImageEffectDescriptor& descriptor) = 0;
  virtual void describeInContext(ImageEffectDescriptor& descriptor, ContextEnum context) = 0;
  virtual std::unique_ptr<ImageEffect> createInstance(OfxImageEffectHandle handle, ContextEnum context) = 0;

  const std::string& getID() const { return id_; }
  unsigned getMajorVersion() const { return major_version_; }
  unsigned getMinorVersion() const { return minor_version_; }

 private:
  std::string id_;
  unsigned major_version_;
  unsigned minor_version_;
};

using PluginFactoryArray = std::vector<std::unique_ptr<PluginFactory>>;

namespace Plugin {
/// Defined by the module, and called once, when the host first asks for its plug-ins. A module offers one:
/// the first in the list.
void getPluginIDs(PluginFactoryArray& factories);
}  // namespace Plugin

}  // namespace OFX
