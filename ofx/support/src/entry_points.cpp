/*
 * Offers the module's plug-in to the host through the two exported functions of the OFX interface.
 * The first call from the host builds the registration, which keeps one factory and the C record
 * that describes it. The host then sends its actions to the record's `main_entry`, which passes
 * them to `dispatch`.
 */
#include "actions.h"
#include "export.h"
#include "suites.h"

namespace OFX {
namespace {

constexpr int api_version = 1;

// Declared ahead because the record needs its address, while its body needs `registration`.
OfxStatus main_entry(const char* action, const void* handle, OfxPropertySetHandle in,
                     OfxPropertySetHandle out);

// The module's plug-in, or none when its registration failed.
class Registration {
 public:
  Registration() noexcept {
    try {
      PluginFactoryArray factories;
      Plugin::getPluginIDs(factories);
      // Any further factories are destroyed with the array.
      if (!factories.empty()) factory_ = std::move(factories.front());
    } catch (...) {
      return;  // The host sees a module without plug-ins.
    }
    if (!factory_) return;
    // The identifier points into the factory's string, so the factory must live as long as the
    // record.
    record_ = {.pluginApi = api::image_effect,
               .apiVersion = api_version,
               .pluginIdentifier = factory_->getID().c_str(),
               .pluginVersionMajor = factory_->getMajorVersion(),
               .pluginVersionMinor = factory_->getMinorVersion(),
               .setHost = set_host,
               .mainEntry = main_entry};
  }

  PluginFactory* factory() const { return factory_.get(); }
  OfxPlugin* record() { return factory_ ? &record_ : nullptr; }

 private:
  std::unique_ptr<PluginFactory> factory_;
  OfxPlugin record_{};
};

Registration& registration() {
  static Registration instance;
  return instance;
}

OfxStatus main_entry(const char* action, const void* handle, OfxPropertySetHandle in, OfxPropertySetHandle) {
  // The host gets this function from the record, which it is given only when there is a factory,
  // so the pointer is not null.
  return dispatch(*registration().factory(), action, handle, in);
}

}  // namespace
}  // namespace OFX

VANTOREL_OFX_EXPORT int OfxGetNumberOfPlugins() { return OFX::registration().record() ? 1 : 0; }

VANTOREL_OFX_EXPORT OfxPlugin* OfxGetPlugin(int index) {
  return index == 0 ? OFX::registration().record() : nullptr;
}
