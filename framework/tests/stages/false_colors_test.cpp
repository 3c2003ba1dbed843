/*
 * Checks the stage that replaces each colour with the paint of its luma zone, and the legend it
 * draws over large pictures. The first test switches the legend off and looks at single pixels;
 * the second reads points of the legend under each orientation the host can set.
 */
#include "vantorel/framework/stages/false_colors.h"

#include "vantorel/core/host_settings.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

// Luma times 15, rounded down, picks the entry, so the sixteenth is reached only from a luma of 1
// upwards.
constexpr Pixel zones[] = {
    {0.28f, 0.16f, 0.31f}, {0.16f, 0.36f, 0.53f}, {0.22f, 0.48f, 0.61f}, {0.30f, 0.59f, 0.65f},
    {0.42f, 0.60f, 0.63f}, {0.51f, 0.55f, 0.48f}, {0.48f, 0.70f, 0.35f}, {0.59f, 0.64f, 0.59f},
    {0.84f, 0.53f, 0.50f}, {0.87f, 0.66f, 0.64f}, {0.85f, 0.86f, 0.78f}, {0.95f, 0.93f, 0.52f},
    {1.00f, 0.97f, 0.33f}, {0.95f, 0.65f, 0.23f}, {0.93f, 0.27f, 0.18f}, {0.80f, 0.10f, 0.05f}};

TEST(FalseColors, PaintsTheZoneOfEachLuma) {
  std::vector<std::pair<Pixel, int>> cases{{grey(-3), 0},   {grey(0), 0},      {grey(0.9999f), 14},
                                           {grey(1), 15},   {grey(1e30f), 15}, {{1.5f, 0.2f, 0.2f}, 7},
                                           {{0, 1, 0}, 10}, {{0, 0, 1}, 1}};
  // Just above the lower bound of each zone, where a slight shift of the bounds would show.
  for (int zone = 0; zone < 15; ++zone) cases.emplace_back(grey((zone + 0.01f) / 15), zone);

  State state;
  FalseColorsKernel kernel(device(), state);
  state.output.false_colors.scale_enabled = false;
  kernel.update(state);
  for (auto [color, zone] : cases) {
    Pixel expected = zones[zone];
    color.a = expected.a = 0.25f;
    EXPECT_TRUE(is_near(render(kernel, Picture(1, 1, color)).at(0, 0), expected, 0)) << color;
  }
}

TEST(FalseColors, LargeLegendFollowsTheHostsOrientation) {
  // At a quarter of the legend's size. The colour is clamped before it is judged, or it would be in zone 7.
  const Picture source(960, 540, Pixel{1.5f, 0.2f, 0.2f});
  // Zero comes last, which leaves the setting unmirrored for the check after the loop.
  for (const int orientation : {orientation_mirror_horizontally, orientation_mirror_vertically, 0}) {
    SCOPED_TRACE(orientation);
    set_scale_overlay_orientation(orientation);
    FalseColorsKernel kernel(device(), {});
    const Picture view = render_in_place(kernel, source);
    // Takes coordinates in a 3840 by 2160 view and finds them in the source, a quarter of that
    // size, mirrored as the legend is.
    const auto at = [&](int x, int y) {
      return view.at(orientation == orientation_mirror_horizontally ? 959 - x / 4 : x / 4,
                     orientation == orientation_mirror_vertically ? 539 - y / 4 : y / 4);
    };

    EXPECT_TRUE(is_near(at(2000, 1000), zones[5], 1e-6f));
    // The middles of fifteen equal bands, 1857 high together and counted upwards from 2008: zone 0
    // is read at 1947 and zone 14 at 213.
    for (int zone = 0; zone < 15; ++zone)
      EXPECT_TRUE(is_near(at(192, 2008 - (2 * zone + 1) * 1857 / 30), zones[zone], 1e-6f)) << zone;
    EXPECT_TRUE(is_near(at(154, 1100), grey(1), 0.01f));
    Pixel panel = zones[5] + (grey(127 / 256.0f) - zones[5]) * (129 / 256.0);
    panel.a = 1;
    EXPECT_TRUE(is_near(at(80, 600), panel, 1e-5f));
  }

  // The legend would be less than a pixel high.
  EXPECT_TRUE(
      is_near(render(FalseColorsKernel(device(), {}), Picture(1, 3, grey(0.5f))), {1, 3, zones[7]}, 0));
}

}  // namespace
}  // namespace vantorel::testing
