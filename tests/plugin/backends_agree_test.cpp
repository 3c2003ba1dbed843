#include "plugin_test.h"

namespace vantorel::testing {
namespace {

/// What to set on a neutral instance, in this order, for one deterministic stage to change the picture.
struct Look {
  const char* name;
  std::vector<std::pair<const char*, host::Value>> settings;
};

const Look looks[] = {
    {"film expand", {{"expandEnabled", true}, {"blackPoint", 10}, {"whitePoint", 70}}},
    {"output blend", {{"expandEnabled", true}, {"whitePoint", 50}, {"outputImpact", 40}}},
    {"defringe", {{"inputEnabled", true}}},
    {"white balance", {{"inputTemperature", 20}, {"inputTint", -10}}},
    {"source boost", {{"developerEnabled", true}, {"developerContrastGain", 30}}},
    {"film compression", {{"filmCompressionGroupEnabled", true}, {"compressionLevel", 80}}},
    {"print", {{"printCorrectionEnabled", true}, {"printCorrectionExposure", 0.5}}},
    {"colour head", {{"colorHeadEnabled", true}, {"slideColorHeadYellow", 30}}},
    {"halation", {{"halationEnabled", true}}},
    {"bloom", {{"bloomCorrectionEnabled", true}}},
    {"halation with bloom", {{"halationEnabled", true}, {"bloomCorrectionEnabled", true}}},
    {"vignette", {{"vignetteEnabled", true}, {"vignetteExposure", -1}}},
};

/// CUDA's texture units interpolate with 8 fractional bits, and the devices round their functions
/// differently.
constexpr float tolerance = 2e-3f;

class BackEnds : public PluginTest {
 protected:
  std::vector<Picture> render_looks(const std::string& build) {
    open(bundle_path("full", build));
    std::vector<Picture> pictures;
    for (const Look& look : looks) {
      SCOPED_TRACE(build + ": " + look.name);
      const auto instance = neutral_instance();
      for (const auto& [parameter, value] : look.settings) instance->set(parameter, value);
      pictures.push_back(render(*instance, source));
    }
    return pictures;
  }

  /// No edge is a whole number of blocks.
  const Picture source = random_picture(75, 41);
};

TEST_F(BackEnds, GiveTheSamePictureForEveryDeterministicStage) {
  const std::vector<Picture> opencl = render_looks("OpenCL");
  const std::vector<Picture> cuda = render_looks("Cuda");
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    EXPECT_TRUE(is_near(cuda[i], opencl[i], tolerance)) << looks[i].name;
    EXPECT_FALSE(is_near(opencl[i], source, 2 * tolerance)) << looks[i].name << " does too little to compare";
  }
}

}  // namespace
}  // namespace vantorel::testing
