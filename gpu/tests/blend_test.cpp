#include "vantorel/gpu/blend_kernel.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

Pixel blended(Pixel base, Pixel overlay, VNTL_BlendingMode mode, float opacity) {
  return render(BlendKernel(device(), upload(Picture(1, 1, overlay)), nullptr, opacity, mode),
                Picture(1, 1, base))
      .at(0, 0);
}

TEST(BlendKernel, AppliesEveryModeWithItsOpacityTwice) {
  // At opacity 1/2 most modes go a quarter of the way. The lumas are 0.363 and 0.4737.
  const Pixel base{0.2f, 0.4f, 0.6f};
  const Pixel overlay{0.9f, 0.3f, 0.25f};
  const struct {
    VNTL_BlendingMode mode;
    Pixel expected;
  } cases[] = {{VNTL_Normal, {0.375f, 0.375f, 0.5125f}},  {VNTL_Luminosity, {0.2277f, 0.4277f, 0.6277f}},
               {VNTL_Color, {0.3473f, 0.3473f, 0.4848f}}, {VNTL_Mix, {0.375f, 0.375f, 0.5125f}},
               {VNTL_Overlay, {0.33f, 0.42f, 0.6f}},      {VNTL_Min, {0.2f, 0.375f, 0.5125f}},
               {VNTL_Max, {0.375f, 0.4f, 0.6f}},          {VNTL_Add, {0.4f, 0.475f, 0.6625f}},
               {VNTL_Subtract, {0.15f, 0.325f, 0.5375f}}};
  for (const auto& c : cases) {
    EXPECT_TRUE(is_near(blended(base, overlay, c.mode, 0.5f), c.expected, 1e-4f)) << "mode " << c.mode;
  }
}

TEST(BlendKernel, HandlesTransparencyAndColoursOutOfRange) {
  EXPECT_TRUE(is_near(blended({2, -1, 0.5f}, {1, 1, 1, 0}, VNTL_Normal, 1), {1, 0, 0.5f}, 1e-6f));
  // Nothing covers the pixel at all: the divisor becomes 1, and the untouched colour keeps its alpha of 0.
  EXPECT_TRUE(is_near(blended({0.2f, 0.4f, 0.6f, 0}, {0.9f, 0.3f, 0.25f, 0}, VNTL_Normal, 0),
                      {0.2f, 0.4f, 0.6f, 0}, 1e-6f));
  // A grey beyond either end of the range has no colour to pull in.
  for (const float level : {2.0f, -1.0f}) {
    EXPECT_TRUE(is_near(blended(grey(0.5f), grey(level), VNTL_Luminosity, 1), grey(level), 1e-5f)) << level;
  }
  // Adding and subtracting saturate and make the pixel opaque; the others keep what lies beyond 0 to 1.
  const Pixel base{1.5f, -0.5f, 0.5f, 2}, overlay{2, -1, 3, 1};
  const struct {
    VNTL_BlendingMode mode;
    Pixel expected;
  } unbounded[] = {{VNTL_Add, {1, 0, 1, 1}},
                   {VNTL_Subtract, {0, 0.5f, 0, 1}},
                   {VNTL_Mix, {2, -1, 3, 1}},
                   {VNTL_Min, {1.5f, -1, 0.5f, 1}},
                   {VNTL_Max, {2, -0.5f, 3, 2}}};
  for (const auto& c : unbounded)
    EXPECT_TRUE(is_near(blended(base, overlay, c.mode, 1), c.expected, 1e-6f)) << "mode " << c.mode;
  // Red at luma 0.5 is (1.201, 0.201, 0.201), and is pulled towards that grey until it fits.
  EXPECT_TRUE(is_near(blended(grey(0.5f), {1, 0, 0}, VNTL_Color, 1), {1, 0.28673f, 0.28673f}, 1e-4f));
}

TEST(BlendKernel, ResamplesItsOverlayAndItsMask) {
  const Picture base = random_picture(7, 5);
  const Picture overlay = random_picture(4, 3, 0, 1, 2);
  const Picture mask = random_picture(3, 2, 0, 1, 3);
  const Picture weights = model::resampled(mask, 7, 5, model::bicubic);
  for (const auto& [mode, interpolation] : {std::pair{VNTL_Bilinear, &model::bilinear},
                                            {VNTL_Bicubic, &model::bicubic},
                                            {VNTL_Smooth_Bicubic, &model::smooth_bicubic},
                                            {VNTL_BoxAverage, &model::box_average}}) {
    const Picture top = model::resampled(overlay, 7, 5, interpolation);
    const Picture expected(7, 5, [&](int x, int y) {
      const Pixel weight = weights.at(x, y) * 0.8;
      Pixel change = (top.at(x, y) - base.at(x, y)) * top.at(x, y).a * weight.a;
      for (int c = 0; c < 3; ++c) change[c] *= weight[c];
      return base.at(x, y) + change;
    });
    BlendKernel blend(device(), upload(overlay), upload(mask), 0.8f, VNTL_Mix, mode);
    EXPECT_TRUE(is_near(render_in_place(blend, base), expected, 1e-3f)) << "interpolation " << mode;
  }
}

}  // namespace
}  // namespace vantorel::testing
