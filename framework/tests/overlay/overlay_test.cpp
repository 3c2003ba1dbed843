/*
 * Compares OverlayKernel with a picture worked out on the CPU, and checks which textures
 * image_cache hands out. The kernel tests upload random pictures, render them and compare the
 * download with a model built from covered(). The cache test asks one cache several times in a
 * row, so its later checks depend on what the earlier calls left there.
 */
#include "vantorel/framework/overlay/image_cache.h"
#include "vantorel/framework/overlay/overlay_kernel.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

#include "png_file.h"

namespace vantorel::testing {
namespace {

// The clamp applies even at overlay alpha 0, so a base of 1.5 beside the image is expected as 1,
// and the base's own alpha gives way to 1.
Pixel covered(const Pixel& base, const Pixel& overlay) {
  Pixel result = base + (overlay - base) * overlay.a;
  for (int channel = 0; channel < 3; ++channel) result[channel] = std::clamp(result[channel], 0.0f, 1.0f);
  result.a = 1;
  return result;
}

TEST(Overlay, FitsCentresAndMirrorsItsImage) {
  const Picture image = random_picture(8, 4, 0, 1, 2);
  // The image is twice as wide as high. In 16 x 6 the height limits it to 12 x 6, two columns in;
  // in 7 x 10 a height of 3.5 becomes 3, and the 7 rows left over put it at row 3.
  const struct {
    int width, height;
    OverlayOptions options;
    int fitted_width, fitted_height, left, top;
  } cases[] = {
      {4, 2, {}, 4, 2, 0, 0},
      {16, 6, {.is_h_flipped = true}, 12, 6, 2, 0},
      {7, 10, {.is_v_flipped = true}, 7, 3, 0, 3},
  };
  for (const auto& c : cases) {
    const Picture source = random_picture(c.width, c.height, -0.5f, 1.5f);
    const Picture fitted = model::resampled(image, c.fitted_width, c.fitted_height, model::bicubic);
    const Picture expected(c.width, c.height, [&](int x, int y) {
      const int column = c.options.is_h_flipped ? c.left + fitted.width - 1 - x : x - c.left;
      // Mirroring happens within the fitted rectangle: in the 7 x 10 case rows 3 to 5 read image
      // rows 2 to 0, while the uneven margins of 3 and 4 rows stay put.
      const int row = c.options.is_v_flipped ? c.top + fitted.height - 1 - y : y - c.top;
      const bool inside = column >= 0 && column < fitted.width && row >= 0 && row < fitted.height;
      return covered(source.at(x, y), inside ? fitted.at(column, row) : Pixel{0, 0, 0, 0});
    });
    OverlayKernel kernel(device(), upload(image), c.options, VNTL_Bicubic);
    EXPECT_TRUE(is_near(render_in_place(kernel, source), expected, 1e-5f)) << c.width;
  }
}

TEST(Overlay, LeavesThePictureWhenThereIsNothingToDraw) {
  // In a picture one pixel wide the image would be half a pixel high, which leaves no row to draw.
  const Picture source = random_picture(1, 5);
  const Texture image = upload(random_picture(8, 4));
  EXPECT_TRUE(is_near(render(OverlayKernel(device(), nullptr, {}, VNTL_Bicubic), source), source, 0));
  EXPECT_TRUE(is_near(render(OverlayKernel(device(), image, {}, VNTL_Bicubic), source), source, 0));

  const Picture wide = random_picture(8, 4);
  EXPECT_TRUE(
      is_near(render(OverlayKernel(device(), image, {.opacity = 0}, VNTL_Bicubic), wide), wide, 1e-6f));
}

TEST(ImageCache, DecodesEachImageOnceForAQueue) {
  const Picture first(3, 2, Pixel{255, 1, 77, 129});
  const Picture second(2, 1, Pixel{0, 200, 3, 255});
  const auto first_file = png_file(first);
  const auto second_file = png_file(second);
  const std::vector<std::uint8_t> damaged{1, 2, 3};
  // Entries 0 and 2 name the same file and must share a texture. Entry 3 is no PNG and key 4 is
  // absent; both give null.
  const NamedImageTable table{
      {0, "", first_file}, {1, "", second_file}, {2, "", first_file}, {3, "", damaged}};
  const CommandQueue queue = device().queue;
  overlay::image_cache cache(table);

  // Dividing by 256 is exact in floating point, which allows a tolerance of 0: 255 becomes
  // 0.99609375. Colours are not multiplied by alpha.
  const auto scaled = [](Pixel samples) { return samples * (1.0 / 256); };
  const Texture texture = cache.get(queue);
  EXPECT_TRUE(is_near(download(texture), first.map(scaled), 0));
  EXPECT_TRUE(is_near(download(cache.get(queue, 1)), second.map(scaled), 0));
  EXPECT_EQ(cache.get(queue, 0), texture);
  EXPECT_EQ(cache.get(queue, 2), texture);
  EXPECT_EQ(cache.get(queue, 3), nullptr);
  EXPECT_EQ(cache.get(queue, 4), nullptr);

  // The first image is already cached for the first queue, but another queue must get a texture of
  // its own.
  const QueueLease other(gpu_device_cache::instance().get_default_device());
  EXPECT_EQ(cache.get(other.get())->get_command_queue(), other.get());
}

}  // namespace
}  // namespace vantorel::testing
