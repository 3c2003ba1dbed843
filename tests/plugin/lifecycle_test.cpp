#include <CL/cl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "plugin_test.h"
#include "vantorel/opencl_gpu/control.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;
using Lifecycle = PluginTest;

/// As the render-device choice names it: the vendor, then the device.
std::string first_device_name() {
  cl_platform_id platform = nullptr;
  cl_device_id device = nullptr;
  clGetPlatformIDs(1, &platform, nullptr);
  clGetDeviceIDs(platform, CL_DEVICE_TYPE_GPU, 1, &device, nullptr);
  // The length that OpenCL reports counts the closing null: a three-letter name gives 4 and is cut
  // to 3. A length still at 0 gives an empty string, where subtracting 1 would wrap round to a
  // huge size.
  const auto text = [&](cl_device_info info) {
    std::string result(256, '\0');
    std::size_t length = 0;
    clGetDeviceInfo(device, info, result.size(), result.data(), &length);
    result.resize(length > 0 ? length - 1 : 0);
    return result;
  };
  return text(CL_DEVICE_VENDOR) + ": " + text(CL_DEVICE_NAME);
}

std::string module_path() {
  return bundle_path() + "/Contents/Linux-x86-64/VantorelVegasVexaOpenCL_x86_64_v7.ofx";
}

TEST_F(Lifecycle, RefusesAForeignHost) {
  // The refusal is expected from the load action, which a host sends before it asks for any
  // description.
  for (const char* name : {"org.example.editor", "com.vegascreativesoftware.Vegas"}) {
    EXPECT_EQ(open(bundle_path(), {.name = name}).load(), host::status::missing_host_feature);
  }
}

TEST_F(Lifecycle, DescribesTheEffect) {
  EXPECT_EQ(host().identity().identifier, plugin_id);
  EXPECT_EQ(host().identity().major_version, 7);
  EXPECT_EQ(host().identity().minor_version, 4);

  const std::string title = "Vantorel Vexa Vegas 7.4.2";
  const struct {
    const char* property;
    host::Element value;
  } values[] = {
      {"OfxPropLabel", title},
      {"OfxPropShortLabel", title},
      {"OfxPropLongLabel", title},
      {"OfxPropVersionLabel", plugin_id},
      {"OfxPropPluginDescription", "Vantorel Vexa OFX Plugin is a tool for realistic film emulation."},
      {"OfxImageEffectPluginPropGrouping", "Film Emulation"},
      {"OfxImageEffectPluginRenderThreadSafety", "OfxImageEffectRenderInstanceSafe"},
      {"OfxImageEffectPluginPropSingleInstance", 0},
      {"OfxImageEffectPluginPropHostFrameThreading", 1},
      {"OfxImageEffectPluginPropFieldRenderTwiceAlways", 0},
      {"OfxImageEffectPropSupportsMultipleClipPARs", 0},
      {"OfxImageEffectPropSupportsMultiResolution", 0},
      {"OfxImageEffectPropSupportsTiles", 0},
      {"OfxImageEffectPropTemporalClipAccess", 0},
      {"OfxImageEffectPropOpenCLRenderSupported", "false"},
  };
  const host::Properties& effect = host().describe().properties();
  // elements() gives the property's whole list, so a property with a second value fails here as
  // well as one with a wrong value.
  for (const auto& [property, value] : values)
    EXPECT_THAT(effect.elements(property), ElementsAre(value)) << property;
  // A change of version touches several places in this test: 7.4.2 stands in the title, 7 and 4 in
  // the identity, and all three numbers open this list.
  EXPECT_THAT(effect.all<int>("OfxPropVersion"), ElementsAre(7, 4, 2, 614));
  EXPECT_THAT(effect.all<std::string>("OfxImageEffectPropSupportedContexts"),
              ElementsAre(host::filter_context, host::general_context));
  EXPECT_THAT(effect.all<std::string>("OfxImageEffectPropSupportedPixelDepths"),
              ElementsAre("OfxBitDepthFloat", "OfxBitDepthByte"));

  for (const char* name : {"Source", "Output"}) {
    // Clips are declared for a context, so they are read from the description of one and not from
    // the general description used above.
    const host::Properties& clip = host().describe(host::filter_context).clip(name);
    EXPECT_THAT(clip.all<std::string>("OfxImageEffectPropSupportedComponents"),
                ElementsAre("OfxImageComponentRGBA"))
        << name;
    for (const char* property : {"OfxImageEffectPropTemporalClipAccess", "OfxImageEffectPropSupportsTiles",
                                 "OfxImageClipPropIsMask"})
      EXPECT_EQ(clip.get<int>(property), 0) << name << ' ' << property;
  }
}

TEST_F(Lifecycle, GathersItsOptionsInOneGroup) {
  const struct {
    const char* name;
    host::Kind kind;
    const char* label;
    const char* long_label;
    const char* hint;
  } options[] = {
      {"propertiesGroup", host::Kind::group, "Options", "Vantorel Common Options", "Options"},
      {"DeviceSelection", host::Kind::choice, "Render device", "Render device", "Choose Render Device"},
      {"updateButton", host::Kind::button, "Check Profiles", "Check Profiles", ""},
      {"allDisableButton", host::Kind::button, "Disable All Tools", "Disable All Tools", ""},
  };
  const host::Effect& effect = host().describe(host::filter_context);
  const std::vector<std::string> on_page =
      effect.parameter("main_page").properties().all<std::string>("OfxParamPropPageChild");
  for (const auto& option : options) {
    SCOPED_TRACE(option.name);
    const host::Parameter& parameter = effect.parameter(option.name);
    const bool is_group = option.kind == host::Kind::group;
    EXPECT_EQ(parameter.kind(), option.kind);
    EXPECT_EQ(parameter.label(), option.label);
    EXPECT_EQ(parameter.properties().get<std::string>("OfxPropShortLabel"), option.label);
    EXPECT_EQ(parameter.properties().get<std::string>("OfxPropLongLabel"), option.long_label);
    EXPECT_EQ(parameter.hint(), option.hint);
    EXPECT_EQ(parameter.parent(), is_group ? "" : "propertiesGroup");
    // A parameter inside the group must also be on the page exactly once, while the group itself
    // is not listed there: 0 for propertiesGroup, 1 for DeviceSelection and the buttons.
    EXPECT_EQ(std::ranges::count(on_page, option.name), is_group ? 0 : 1);
  }

  // The stand-in shows one device, and a choice of one is kept out of the way.
  const host::Parameter& devices = effect.parameter("DeviceSelection");
  EXPECT_THAT(devices.options(), ElementsAre(first_device_name()));
  EXPECT_TRUE(devices.hidden());
  EXPECT_EQ(devices.default_value(), host::Value(0));
  EXPECT_FALSE(devices.animates());
  // This tells the host that a new choice of device alters the result, so that it renders again.
  EXPECT_EQ(devices.properties().get<int>("OfxParamPropEvaluateOnChange"), 1);
}

TEST_F(Lifecycle, RendersInBothContextsAndOnAnOldHost) {
  for (const bool old : {false, true}) {
    open(bundle_path("full"), {.old = old});
    for (const char* context : {host::filter_context, host::general_context}) {
      const auto instance = host().create_instance({}, context);
      // With all tools off the picture should pass through unchanged: grey 0.5 goes in, and 0.5
      // within 1e-5 must come out.
      instance->press("allDisableButton");
      EXPECT_TRUE(is_near(render(*instance, Picture(2, 2, grey(0.5f))), Picture(2, 2, grey(0.5f)), 1e-5f));
    }
  }
}

TEST_F(Lifecycle, LeavesNothingBehindWhenUnloaded) {
  const opencl_gpu::Control gpu;
  // The second round shows that the module can be loaded and can render again after a complete
  // unload.
  for (int round = 0; round < 2; ++round) {
    // The instance is a temporary that dies at the end of this statement, so it is gone before the
    // module is closed.
    render(*neutral_instance(), Picture(4, 4));
    close();
    // With RTLD_NOLOAD, dlopen gives a handle only for a module that is already in the process, so
    // null shows that it has really been unmapped.
    EXPECT_EQ(dlopen(module_path().c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(gpu.usage().live_objects, 0);
  }
}

TEST_F(Lifecycle, SurvivesAHostThatExitsWithoutUnloading) {
  // In this style the child process starts the test program afresh and runs this test up to the
  // exit, instead of continuing from a fork of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto render_and_exit = [&] {
    const auto instance = neutral_instance();
    render(*instance, Picture(4, 4));
    // std::exit runs the destructors of static objects but not of locals, so the instance and the
    // module are still alive when the process ends. The exit code carries failed expectations out
    // of the child, where the parent couldn't see them.
    std::exit(HasFailure() ? 1 : 0);
  };
  EXPECT_EXIT(render_and_exit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Lifecycle, ExportsOnlyTheEntryPoints) {
  // nm prints the bare names in alphabetical order, which fixes the order of the two expected
  // lines. The quotes keep a path with spaces in one piece.
  const std::string command = "nm --dynamic --defined-only --just-symbols '" + module_path() + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> symbols(popen(command.c_str(), "r"), pclose);
  std::string listing(4096, '\0');
  // The buffer is cut to the bytes that were read. A list of more than 4096 bytes would lose its
  // end but still differ from the expected text.
  listing.resize(std::fread(listing.data(), 1, listing.size(), symbols.get()));
  EXPECT_EQ(listing, "OfxGetNumberOfPlugins\nOfxGetPlugin\n");
}

}  // namespace
}  // namespace vantorel::testing
