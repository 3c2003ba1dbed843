/*
 * Sends host memory to a texture with Buffer2Texture and back with BufferFromTexture. The tests
 * vary the row stride, including negative strides for images stored bottom row first, and the
 * channel depth. The image pointer means the first row, wherever that lies in memory.
 */
#include "vantorel/gpu/transfer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

TEST(Transfer, KeepsEveryByteValueAndTouchesNoPadding) {
  constexpr int width = 8, height = 8, row_length = width * 4;
  constexpr std::uint8_t untouched = 0xa5;
  for (const int row_bytes : {row_length, -row_length, row_length + 5, -row_length - 12}) {
    // The last row in memory has no padding, so that an overrun shows under AddressSanitizer.
    const int pitch = std::abs(row_bytes);
    std::vector<std::uint8_t> source(pitch * (height - 1) + row_length, untouched);
    // Copied before the rows are filled, so it starts with nothing but the marker.
    std::vector<std::uint8_t> result = source;
    // With a stride of -44 the first row starts at byte 44 * 7 = 308, and the eighth at 0.
    const int first_row = row_bytes < 0 ? pitch * (height - 1) : 0;
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = &source[first_row + y * row_bytes];
      std::iota(row, row + row_length, static_cast<std::uint8_t>(y * row_length));
    }

    const Buffer2Texture up(device(), {&source[first_row], width, height, row_bytes, ChannelDepth::uint8});
    // Row 2 starts at 64 and pixel 1 lies four bytes further, hence 68.
    EXPECT_TRUE(is_near(download(up.get_texture()).at(1, 2), Pixel{68, 69, 70, 71} * (1 / 255.0), 1e-6f))
        << row_bytes;
    BufferFromTexture(device(), up.get_texture(),
                      {&result[first_row], width, height, row_bytes, ChannelDepth::uint8});
    EXPECT_EQ(result, source) << row_bytes;
  }
}

TEST(Transfer, KeepsFloatsExactWithEachImagesOwnRowOrder) {
  Picture padded = random_picture(5, 3, -10, 1000);
  const Buffer2Texture up(device(), {padded.pixels.data(), 4, 3, 5 * sizeof(Pixel)});
  Picture flipped(4, 3);
  // Pixel 8 starts the last of three rows, and the negative stride leads back from there.
  BufferFromTexture(device(), up.get_texture(),
                    {&flipped.pixels[8], 4, 3, -4 * std::ptrdiff_t{sizeof(Pixel)}});
  EXPECT_TRUE(is_near(flipped, Picture(4, 3, [&](int x, int y) { return padded.at(x, 2 - y); }), 0));
}

TEST(Transfer, ClampsThenTruncatesToEightBits) {
  Picture picture(2, 1, {1.5f, -0.2f, NAN, INFINITY});
  picture.pixels[1] = {0.5f, 0.999f, 1, 0};
  std::array<std::uint8_t, 8> bytes{};
  BufferFromTexture(device(), upload(picture), {bytes.data(), 2, 1, 8, ChannelDepth::uint8});
  // 0.5 * 255 = 127.5 gives 127 and 0.999 * 255 = 254.745 gives 254. NaN becomes 0.
  EXPECT_THAT(bytes, ::testing::ElementsAre(255, 0, 0, 255, 127, 254, 255, 0));
}

}  // namespace
}  // namespace vantorel::testing
