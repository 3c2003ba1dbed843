/*
 * Renders one random picture through the OpenCL and the CUDA build, once for each look in a list
 * without random ones, and expects the two results for a look to agree. It also expects a look to
 * change the source, since two builds that both did nothing would agree as well. Both passes walk
 * the same list, so an index stands for the same look in either result.
 */
#include "plugin_test.h"
#include "vantorel/looks/looks.h"

namespace vantorel::testing {
namespace {

using looks::Look;

std::vector<Look> deterministic_looks() {
  std::vector<Look> result{
      {"Output blend", {{"expandEnabled", true}, {"whitePoint", 50}, {"outputImpact", 40}}},
      {"Halation with bloom", {{"halationEnabled", true}, {"bloomCorrectionEnabled", true}}},
      {"Colour space by table", {{"inputSource", "Rec.2020"}, {"expandEnabled", true}, {"whitePoint", 70}}},
      {"Colour space by curve",
       {{"inputSource", "Apple Gamma 2.0"}, {"expandEnabled", true}, {"whitePoint", 70}}},
      {"Cineon print", {{"printCorrectionEnabled", true}, {"printProfileList", "Cineon Film Log"}}},
      // Any gate or perforation would be one of ten variants.
      {"Overscan",
       {{"overscanEnabled", true},
        {"overscanGateShapeShapeSelector", "OFF"},
        {"overscanPerforationType", "OFF"},
        {"overscanLensZoom", 97}}},
  };
  std::ranges::copy_if(looks::effects(), std::back_inserter(result),
                       [](const Look& look) { return look.nature != Look::Nature::random; });
  return result;
}

/// CUDA's texture units interpolate with 8 fractional bits, and the devices round their functions
/// differently.
constexpr float tolerance = 2e-3f;

class BackEnds : public PluginTest {
 protected:
  std::vector<Picture> render_looks(const std::string& build) {
    open(bundle_path("full", build));
    // This instance lasts for one statement: it has the stocks fetched for the newly opened build
    // before looks that name a profile are applied.
    host().create_instance()->press("updateButton");
    std::vector<Picture> pictures;
    for (const Look& look : compared) {
      SCOPED_TRACE(build + ": " + look.name);
      // A new instance for each look keeps the settings of one from carrying over into the next.
      const auto instance = neutral_instance();
      looks::apply(*instance, look.settings);
      pictures.push_back(render(*instance, source));
    }
    return pictures;
  }

  const std::vector<Look> compared = deterministic_looks();
  /// No edge is a whole number of blocks, and some of the pixels are clipped.
  const Picture source = random_picture(75, 41, -0.05f, 1.05f);
};

TEST_F(BackEnds, GiveTheSamePictureForEveryDeterministicStage) {
  const std::vector<Picture> opencl = render_looks("OpenCL");
  const std::vector<Picture> cuda = render_looks("Cuda");
  for (std::size_t i = 0; i < compared.size(); ++i) {
    EXPECT_TRUE(is_near(cuda[i], opencl[i], tolerance)) << compared[i].name;
    // The look must move the picture by more than 4e-3, twice what the builds may differ by, so
    // that agreement within 2e-3 says something about the look itself.
    EXPECT_FALSE(is_near(opencl[i], source, 2 * tolerance))
        << compared[i].name << " does too little to compare";
  }
}

}  // namespace
}  // namespace vantorel::testing
