/*
 * Renders random pictures through the copying and the interpolating kernels and compares them with
 * exact source pixels or with a model of the interpolation computed outside the kernels.
 */
#include "vantorel/gpu/resample.h"

#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

TEST(PassKernel, CopiesExactlyAndResamplesATenthOfAPixelBack) {
  const Picture source = random_picture(17, 9, -1, 2);
  EXPECT_TRUE(is_near(render(PassKernel(device()), source), source, 0));

  const Picture small = render(PassKernel(device()), source, 5, 3);
  // Output corners fall on source corners, less a tenth of a pixel. Column 4 of 5 reads at 16 -
  // 0.1 = 15.9, hence the weights 0.1 and 0.9; column 0 would read at -0.1 and gets the edge
  // pixel.
  EXPECT_TRUE(is_near(small.at(0, 0), source.at(0, 0), 1e-6f));
  EXPECT_TRUE(is_near(small.at(4, 0), source.at(15, 0) * 0.1 + source.at(16, 0) * 0.9, 1e-5f));
}

TEST(ResampleKernel, InterpolatesEverySizeDownToOnePixel) {
  const struct {
    VNTL_InterpolationMode mode;
    model::Interpolation interpolation;
    float tolerance;
  } modes[] = {
      {VNTL_Bilinear, model::bilinear, 1e-5f},
      {VNTL_Bicubic, model::bicubic, 1e-5f},
      {VNTL_Smooth_Bicubic, model::smooth_bicubic, 2e-3f},  // Hardware filters with 8 fractional bits.
      {VNTL_BoxAverage, model::box_average, 1e-5f}};
  const struct {
    // Covers equal size, enlargement, reduction and the sizes of one pixel, where a scale computed
    // from size minus one would divide by zero.
    int source_width, source_height, width, height;
  } sizes[] = {{7, 5, 7, 5}, {7, 5, 18, 9}, {17, 9, 4, 3}, {7, 5, 1, 1}, {1, 1, 3, 2}, {1, 5, 2, 1}};

  for (const auto& [mode, interpolation, tolerance] : modes) {
    for (const auto& s : sizes) {
      const Picture source = random_picture(s.source_width, s.source_height);
      EXPECT_TRUE(is_near(render(ResampleKernel(device(), mode), source, s.width, s.height),
                          model::resampled(source, s.width, s.height, interpolation), tolerance))
          << "mode " << mode << " into " << s.width << " x " << s.height;
    }
  }
}

}  // namespace
}  // namespace vantorel::testing
