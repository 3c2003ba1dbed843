/*
 * Presents the plug-in to the host, from loading to new instances. load() refuses foreign hosts
 * and makes the global settings, describe() gives the version and abilities of the effect, and
 * describeInContext() declares its clips and controls. createInstance() then builds instances from
 * the edition made in the constructor. Each of these actions takes the factory's mutex, so they
 * never overlap within one factory.
 */
#include "factory.h"

#include "identity.h"
#include "names.h"
#include "panels/declaration.h"
#include "panels/panels.h"
#include "plugin.h"
#include "render_devices.h"
#include "vantorel/core/host_settings.h"
#include "vantorel/core/log.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/scratch_pool.h"

namespace vantorel::ofx {
namespace {

constexpr char supported_host[] = "com.vegascreativesoftware.vegas";
constexpr int supported_host_kind = 5;

// Both clips are alike: RGBA only, whole images in place of tiles, and no frames but the current
// one.
void define_clip(const OFX::ImageEffectDescriptor& descriptor, const char* name) {
  const OFX::ClipDescriptor clip = descriptor.defineClip(name);
  clip.addSupportedComponent(OFX::ePixelComponentRGBA);
  clip.setTemporalClipAccess(false);
  clip.setSupportsTiles(false);
  clip.setIsMask(false);
}

// The options keep the order of render_devices(), as the instance reads the choice back as a
// position. The row is hidden when exactly one device exists, since there is nothing to choose
// then.
Controls option_controls() {
  Choice devices;
  for (const DeviceHandle device : render_devices()) devices.options.push_back(get_device_name(device));
  const Traits visibility = devices.options.size() == 1 ? trait::hidden : trait::none;
  return {
      group("propertiesGroup", {"Options", "Options", "Vantorel Common Options"}, "Options"),
      Control{names::device_selection, "Render device", "Choose Render Device", std::move(devices),
              visibility},
      button(names::update_button, "Check Profiles"),
      button(names::all_disable_button, "Disable All Tools"),
  };
}

}  // namespace

// The user object is shared, so copies of the edition refer to the same one.
Factory::Factory(FeatureMask features, FeatureMask default_on)
    : OFX::PluginFactory(identity::identifier, identity::major_version, identity::minor_version),
      // Only the profile fetcher writes the databases.
      edition_{features, default_on,
               std::make_shared<platform::User>(identity::identifier, platform::User::read_only)} {}

void Factory::load() {
  const std::lock_guard lock(mutex_);
  log_message("Factory::load loading ... ");
  log_message("Factory::load getImageEffectHostDescription... ");
  // Comes before the host check, so it is done even where the host is then refused.
  backend::keep_compiled_kernels_in(edition_.user->base_folder());
  if (OFX::getImageEffectHostDescription().hostName != supported_host) {
    throw OFX::Exception::HostInadequate("Works only with Vegas!");
  }
  set_host_kind(supported_host_kind);
  set_camera_profiles_enabled(true);
  // The host's first row is the bottom one, and that of our images the top one.
  set_overlay_orientation(orientation_mirror_vertically);
  log_message("Factory::load set overlay type: %i", overlay_orientation());
  set_scale_overlay_orientation(orientation_mirror_vertically);
  set_aces_cct_input_enabled(false);
  log_message("Factory::load loaded ");
}

void Factory::unload() {
  const std::lock_guard lock(mutex_);
  log_message("Factory::unload %s unloading...", identity::identifier);
  // Only the pool's idle part is given back; the settings made by load() stay as they are.
  ScratchPool::give_back_idle();
  log_message("Factory::unload %s unloaded.", identity::identifier);
}

void Factory::describe(OFX::ImageEffectDescriptor& descriptor) {
  using namespace identity;
  const std::lock_guard lock(mutex_);
  log_message("Factory::describe: version: %d / db version: %d, version label: %s", major_version,
              build_number, identifier);
  descriptor.setVersion(major_version, minor_version, micro_version, build_number, identifier);
  // Gives "Vantorel Vexa Vegas 7.4.2". The build number goes into the version above but not into
  // the title.
  const std::string title = label();
  descriptor.setLabels(title, title, title);
  log_message("Factory::describe: plugin name: %s, title: %s", title.c_str(), title.c_str());
  descriptor.setPluginGrouping(grouping);
  descriptor.setPluginDescription(description);

  descriptor.addSupportedContext(OFX::eContextFilter);
  descriptor.addSupportedContext(OFX::eContextGeneral);
  descriptor.addSupportedBitDepth(OFX::eBitDepthFloat);
  descriptor.addSupportedBitDepth(OFX::eBitDepthUByte);

  descriptor.setSingleInstance(false);
  descriptor.setHostFrameThreading(true);
  descriptor.setTemporalClipAccess(false);
  descriptor.setRenderTwiceAlways(false);
  descriptor.setSupportsMultipleClipPARs(false);
  descriptor.setSupportsMultiResolution(false);
  descriptor.setSupportsTiles(false);
  // The host may render several instances at once, but calls each of them for one frame at a time.
  descriptor.setRenderThreadSafety(OFX::eRenderInstanceSafe);
  log_message("Factory::describe: done");
}

void Factory::describeInContext(OFX::ImageEffectDescriptor& descriptor, OFX::ContextEnum /*context*/) {
  const std::lock_guard lock(mutex_);
  log_message("Factory::describeInContext... ");
  define_clip(descriptor, names::source_clip);
  define_clip(descriptor, names::output_clip);
  const auto page = descriptor.defineParam<OFX::PageParamDescriptor>("main_page");
  // These panels serve only the description and are gone after the loop. Each Interaction makes
  // and attaches its own, in the order of the passes.
  for (const auto& panel : make_panels(edition_, PanelOrder::on_page)) panel->describe(page, descriptor);
  declare(option_controls(), page, descriptor);
  log_message("Factory::describeInContext... done");
}

std::unique_ptr<OFX::ImageEffect> Factory::createInstance(OfxImageEffectHandle handle,
                                                          OFX::ContextEnum /*context*/) {
  const std::lock_guard lock(mutex_);
  // The caller owns the instance; the factory keeps no pointer to it.
  return std::make_unique<Plugin>(handle, edition_);
}

}  // namespace vantorel::ofx
