#include <dlfcn.h>

#include <cstdio>

#include "plugin_test.h"
#include "vantorel/opencl_gpu/control.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;
using Lifecycle = PluginTest;

std::string module_path() {
  return bundle_path() + "/Contents/Linux-x86-64/VantorelVegasVexaOpenCL_x86_64_v7.ofx";
}

TEST_F(Lifecycle, RefusesAForeignHost) {
  for (const char* name : {"org.example.editor", "com.vegascreativesoftware.Vegas"}) {
    EXPECT_EQ(open(bundle_path(), {.name = name}).load(), host::status::missing_host_feature);
  }
}

TEST_F(Lifecycle, DescribesTheEffect) {
  EXPECT_EQ(host().identity().identifier, plugin_id);
  EXPECT_EQ(host().identity().major_version, 7);
  EXPECT_EQ(host().identity().minor_version, 4);

  const host::Properties& effect = host().describe().properties();
  EXPECT_EQ(effect.get<std::string>("OfxPropLabel"), "Vantorel Vexa Vegas 7.4.2");
  EXPECT_EQ(effect.get<std::string>("OfxImageEffectPluginPropGrouping"), "Film Emulation");
  EXPECT_THAT(effect.all<int>("OfxPropVersion"), ElementsAre(7, 4, 2, 614));
  EXPECT_THAT(effect.all<std::string>("OfxImageEffectPropSupportedContexts"),
              ElementsAre(host::filter_context, host::general_context));
  EXPECT_THAT(effect.all<std::string>("OfxImageEffectPropSupportedPixelDepths"),
              ElementsAre("OfxBitDepthFloat", "OfxBitDepthByte"));
  EXPECT_EQ(effect.get<std::string>("OfxImageEffectPluginRenderThreadSafety"),
            "OfxImageEffectRenderInstanceSafe");
  EXPECT_EQ(effect.get<int>("OfxImageEffectPropSupportsTiles"), 0);
  EXPECT_EQ(effect.get<std::string>("OfxImageEffectPropOpenCLRenderSupported"), "false");
}

TEST_F(Lifecycle, RendersInBothContextsAndOnAnOldHost) {
  for (const bool old : {false, true}) {
    open(bundle_path("full"), {.old = old});
    for (const char* context : {host::filter_context, host::general_context}) {
      const auto instance = host().create_instance({}, context);
      instance->press("allDisableButton");
      EXPECT_TRUE(is_near(render(*instance, Picture(2, 2, grey(0.5f))), Picture(2, 2, grey(0.5f)), 1e-5f));
    }
  }
}

TEST_F(Lifecycle, LeavesNothingBehindWhenUnloaded) {
  const opencl_gpu::Control gpu;
  for (int round = 0; round < 2; ++round) {
    render(*neutral_instance(), Picture(4, 4));
    close();
    EXPECT_EQ(dlopen(module_path().c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(gpu.usage().live_objects, 0);
  }
}

TEST_F(Lifecycle, SurvivesAHostThatExitsWithoutUnloading) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto render_and_exit = [&] {
    const auto instance = neutral_instance();
    render(*instance, Picture(4, 4));
    std::exit(HasFailure() ? 1 : 0);
  };
  EXPECT_EXIT(render_and_exit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Lifecycle, ExportsOnlyTheEntryPoints) {
  const std::string command = "nm --dynamic --defined-only --just-symbols '" + module_path() + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> symbols(popen(command.c_str(), "r"), pclose);
  std::string listing(4096, '\0');
  listing.resize(std::fread(listing.data(), 1, listing.size(), symbols.get()));
  EXPECT_EQ(listing, "OfxGetNumberOfPlugins\nOfxGetPlugin\n");
}

}  // namespace
}  // namespace vantorel::testing
