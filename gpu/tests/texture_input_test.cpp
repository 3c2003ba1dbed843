/*
 * Encodes small single-colour images in memory and checks what the loaders make of them. The first
 * test follows an image through TextureInput to a downloaded texture, and through decode_image()
 * to plain bytes. The others look at refused input and at the size of a colour table. A load
 * returns an error that is false on success.
 */
#include "vantorel/gpu/texture_input.h"

#include <opencv2/imgcodecs.hpp>

#include "vantorel/gpu/clut.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// The colour is in OpenCV's order: blue, green, red, alpha.
Bytes encode(int width, int height, int type, const cv::Scalar& color, const char* extension = ".png") {
  Bytes bytes;
  cv::imencode(extension, cv::Mat(height, width, type, color), bytes);
  return bytes;
}

TEST(TextureInput, DecodesToRgbaOverPowersOfTwo) {
  const struct {
    int type;
    cv::Scalar stored;
    Pixel expected;
    // PNG has no floating-point pixels, so the float case is stored as TIFF.
    const char* extension = ".png";
  } cases[] = {{CV_8UC1, {64}, {0.25f, 0.25f, 0.25f, 255 / 256.0f}},
               {CV_8UC3, {32, 64, 255}, {255 / 256.0f, 0.25f, 0.125f, 255 / 256.0f}},
               {CV_8UC4, {32, 64, 128, 16}, {0.5f, 0.25f, 0.125f, 0.0625f}},
               {CV_16UC3, {1, 16384, 65535}, {65535 / 65536.0f, 0.25f, 1 / 65536.0f, 65535 / 65536.0f}},
               {CV_32FC4, {0.5, 0.25, 2, 0.75}, {2, 0.25f, 0.5f, 0.75f}, ".tiff"}};
  for (const auto& c : cases) {
    TextureInput input(device().queue);
    ASSERT_FALSE(input.load(encode(3, 1, c.type, c.stored, c.extension)));
    // A single row still gives a two-dimensional texture, where Command::make_texture(8, 1) gives
    // a one-dimensional one.
    EXPECT_EQ(input.get_texture()->get_type(), TextureDesc::Type::i2d);
    // No tolerance is needed, as a fraction over 256 or 65536 is exact in a float. The grey 64
    // becomes 64 / 256 = 0.25.
    EXPECT_TRUE(is_near(download(input.get_texture()), Picture(3, 1, c.expected), 0)) << c.type;
  }

  const auto bytes =
      decode_image(encode(1, 1, CV_16UC3, {256, 512, 65535}), TextureDesc::PixelFormat::rgba8uint);
  ASSERT_TRUE(bytes);
  // Sixteen-bit values lose their low byte: 256 gives 1, 512 gives 2 and 65535 gives 255. The
  // absent alpha becomes 255.
  EXPECT_EQ(bytes->pixels, (Bytes{255, 2, 1, 255}));
  // Floats count 1 as 256 eight-bit steps, and what lies beyond saturates.
  const auto floats = decode_image(encode(1, 1, CV_32FC4, {0.5, 0.25, 2, 0.75}, ".tiff"),
                                   TextureDesc::PixelFormat::rgba8uint);
  ASSERT_TRUE(floats);
  EXPECT_EQ(floats->pixels, (Bytes{255, 64, 128, 192}));
}

TEST(TextureInput, ReportsWhatItCannotDecodeAndKeepsItsTexture) {
  TextureInput input(device().queue);
  const Bytes image = encode(3, 2, CV_8UC1, {7});
  ASSERT_FALSE(input.load(image));
  const Texture loaded = input.get_texture();

  EXPECT_EQ(input.load(Bytes{}).value(), error_code::failure);
  EXPECT_EQ(input.load(Bytes{1, 2, 3}).value(), error_code::failure);
  // TIFF can carry signed 16-bit pixels, so it is their depth that is refused.
  EXPECT_EQ(input.load(encode(2, 2, CV_16SC1, {7}, ".tiff")).message(),
            "Vantorel error: Image pixel depth is not supported");
  EXPECT_EQ(input.get_texture(), loaded);

  EXPECT_EQ(TextureInput(device().queue, TextureDesc::PixelFormat::rgba16float).load(image).value(),
            error_code::unsupported_format);
}

TEST(CLutSquareInput, TakesItsSizeFromTheImagesWidth) {
  CLutSquareInput table(device().queue);
  EXPECT_TRUE(table.load(Bytes{1, 2, 3}));
  EXPECT_EQ(table.get_channels(), 0U);
  ASSERT_FALSE(table.load(encode(512, 512, CV_8UC1, {7})));
  // 512 * 512 = 262144 pixels hold 64 * 64 * 64 colours.
  EXPECT_EQ(table.get_lut_size(), 64U);
}

}  // namespace
}  // namespace vantorel::testing
