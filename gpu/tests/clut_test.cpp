/*
 * Checks colour tables as they are built, converted between layouts and copied to a buffer. grid
 * gives the colour each texel stands for, look turns it into a table entry, and look_texture
 * uploads the result as the source of a conversion. Since look is linear, the expected output can
 * be computed directly at any table size.
 */
#include "vantorel/gpu/clut.h"

#include <algorithm>

#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

using enum CLut::Type;

constexpr int level = 2;
constexpr int edge = level * level;

/// A table's texels as `download` lays them out, each holding the colour that it stands for.
Picture grid(CLut::Type type, int size, int square_steps) {
  // Source squares are built with 3 steps and span 0 to 1. Converted squares are expected with 4,
  // so their last entry is 3/4.
  const auto step = [&](int index) {
    return static_cast<float>(index) / static_cast<float>(type == lut_2d ? square_steps : size - 1);
  };
  if (type == lut_1d) return {size, 1, [&](int x, int) { return grey(step(x)); }};
  if (type == lut_2d) {
    return {edge * level, edge * level, [&](int x, int y) {
              // Blue is constant within a tile: texel (5, 6) has red step 1, green step 2 and blue
              // step 1 + 2 * 1 = 3.
              return Pixel{step(x % edge), step(y % edge), step(x / edge + level * (y / edge))};
            }};
  }
  return {size, size * size, [&](int x, int y) { return Pixel{step(x), step(y % size), step(y / size)}; }};
}

/// Linear, so that interpolation reproduces it. Curves cannot mix channels.
Pixel look(CLut::Type type, Pixel c) {
  const float mix = type == lut_1d ? 0 : 0.3f;
  return {0.5f * c.r + mix * c.b, 1 - c.g, 0.1f + 0.7f * c.b - mix * c.g};
}

Texture look_texture(CLut::Type type) {
  Picture entries = grid(type, edge, edge - 1).map([&](Pixel c) { return look(type, c); });
  for (Pixel& entry : entries.pixels) entry.a = 0.5f;
  if (type == lut_1d) {
    return TextureDesc{.width = edge, .height = 1, .type = TextureDesc::Type::i1d}.make(
        device().queue, entries.pixels.data());
  }
  if (type != lut_3d) return upload(entries);
  CLutCubeInput cube(device().queue);
  EXPECT_FALSE(cube.load(&entries.pixels[0].r, edge));
  return cube.get_texture();
}

TEST(CLutTransform, ConvertsBetweenAllLayouts) {
  for (const CLut::Type from : {lut_1d, lut_2d, lut_3d, lut_hald}) {
    const CLut source(from, edge, look_texture(from));
    for (const CLut::Type to : {lut_1d, lut_2d, lut_3d}) {
      // Five points from a table of four force interpolation. A square is requested with size 0
      // and must still report 4.
      const int size = to == lut_2d ? edge : 5;
      const CLutTransform converted(device(), source, to, to == lut_2d ? 0 : size);
      const Picture expected = grid(to, size, edge).map([&](Pixel c) {
        // Only a square table is read from the centre of its first texel to that of its last.
        for (int i = 0; i < 3 && from != lut_2d; ++i) {
          // A coordinate of 0.25 falls at 0.25 * 4 - 0.5 = 0.5 texels, a sixth of the way through
          // the table. Those within half a texel of an end clamp to its entry.
          c[i] = std::clamp((c[i] * edge - 0.5f) / (edge - 1), 0.0f, 1.0f);
        }
        return look(from, c);
      });
      EXPECT_EQ(converted.get_lut_size(), static_cast<std::size_t>(size));
      // Hardware filters with 8 fractional bits.
      EXPECT_TRUE(is_near(download(converted.get_texture()), expected, 2e-3f))
          << static_cast<int>(from) << " to " << static_cast<int>(to);
    }
  }
}

TEST(CLut2DIdentity, TilesTheSquareNumberBelowItsSize) {
  // 65 points give level 8: 8 x 8 tiles of 64 x 64, each entry one 64th apart.
  const CLut2DIdentity identity(device(), {65});
  EXPECT_EQ(identity.get_lut_size(), 65U);
  const Picture square = download(identity.get_texture());
  ASSERT_EQ(square.width, 512);
  ASSERT_EQ(square.height, 512);
  // 70 and 130 leave 6 and 2 within a tile, and the tile is 1 + 8 * 2 = 17.
  EXPECT_TRUE(is_near(square.at(70, 130), {6 / 64.0f, 2 / 64.0f, 17 / 64.0f, 1}, 1e-6f));
  EXPECT_TRUE(is_near(square.at(511, 511), {63 / 64.0f, 63 / 64.0f, 63 / 64.0f, 1}, 1e-6f));
}

TEST(CLutTransform, RejectsTablesThatLackEntries) {
  CLutCubeInput cube(device().queue);
  // Two points per axis make 8 entries of 4 floats, so 31 is one short of 32. Below, 7 x 9 = 63
  // texels fall one short of 4 cubed.
  EXPECT_TRUE(cube.load(std::vector<float>(31), 2));
  EXPECT_THROW(CLutTransform(device(), cube, lut_3d, 2), std::runtime_error);
  EXPECT_THROW(CLutTransform(device(), CLut(lut_hald, 4, upload(Picture(7, 9))), lut_3d), std::runtime_error);
}

TEST(CLut3DIdentity, CopiesIntoABufferOfThreeOrFourChannels) {
  const CLut3DIdentity identity(device(), 3);
  for (const std::uint32_t channels : {3U, 4U}) {
    std::vector<float> expected;
    for (const Pixel& entry : grid(lut_3d, 3, 0).pixels) {
      for (int i = 0; i < static_cast<int>(channels); ++i) expected.push_back(entry[i]);
    }
    std::vector<float> actual(expected.size());
    const Memory buffer = MemoryHolder::Make(device().queue, actual.size() * sizeof(float));
    Function(device(), "kernel_copy_3DLut").launch({3, 3, 3}, identity.get_texture(), buffer, channels);
    ASSERT_FALSE(buffer->get_bytes(actual.data(), buffer->get_length()));
    // Exact comparison works because the entries are 0, 0.5 and 1, which floats hold exactly.
    EXPECT_EQ(actual, expected);
  }
}

}  // namespace
}  // namespace vantorel::testing
