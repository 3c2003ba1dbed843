/*
 * Tests the path from a kernel's arguments to its launch. A recording encoder stands in for a
 * device where launch sizes and packed bytes are checked on the host; the later tests run real
 * kernels and read their results back. Those tests also cover failed lookups and launches, and
 * which texture sets the size of a launch.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "vantorel/core/stream_space.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Size = CommandEncoder::Size;

/// Keeps the last value bound, in a dialect with 12-byte triples.
struct RecordingEncoder : CommandEncoder {
  using CommandEncoder::set;
  std::size_t get_max_block_size() const override { return max_block_size; }
  void set(const void* data, std::size_t length, int) override {
    // Lengths must be multiples of 4, since the copy below writes all the bytes into length / 4
    // words.
    words.assign(length / 4, 0);
    std::memcpy(words.data(), data, length);
  }
  void set(const Texture&, int) override {}
  void set(const Memory&, int) override {}
  void set_flag(bool, int) override {}
  std::size_t vector3_length() const override { return 12; }

  std::size_t max_block_size = 256;
  std::vector<std::uint32_t> words;
};

TEST(CommandEncoder, RoundsALaunchUpToWholeBlocks) {
  const struct {
    std::size_t limit;
    // The grid counts pixels, not blocks: with 16 x 16 blocks, 1919 rounds up to 120 * 16 = 1920
    // and 1080 to 68 * 16 = 1088, while the depth stays 5. A limit of 257 gives the same block as
    // 256.
    Size block, grid;
  } cases[] = {{8, {8, 1}, {1920, 1080, 5}},      {128, {16, 8}, {1920, 1080, 5}},
               {256, {16, 16}, {1920, 1088, 5}},  {257, {16, 16}, {1920, 1088, 5}},
               {1024, {64, 16}, {1920, 1088, 5}}, {2048, {64, 32}, {1920, 1088, 5}}};
  RecordingEncoder encoder;
  for (const auto& c : cases) {
    encoder.max_block_size = c.limit;
    const auto size = encoder.compute_launch_size({1919, 1080, 5});
    EXPECT_EQ(size.block, c.block) << c.limit;
    EXPECT_EQ(size.grid, c.grid) << c.limit;
  }
}

TEST(CommandEncoder, PacksFlagVectorsAndColourSpaces) {
  RecordingEncoder encoder;
  // Each flag is widened to a 32-bit word, so three of them fill the 12 bytes of a triple.
  encoder.set(math::Vector3<bool>{true, false, true}, 2);
  EXPECT_THAT(encoder.words, ::testing::ElementsAre(1, 0, 1));

  encoder.set(StreamSpace{.type = VNTL_Camera, .transform_lut = {false, {true, 65, 4}, {false, 1, 4}}}, 2);
  // Stops the test on a wrong size, as the iterators below reach for word 52 of 59.
  ASSERT_EQ(encoder.words.size(), 236 / 4);
  EXPECT_EQ(encoder.words[0], 30);
  EXPECT_THAT(std::vector(encoder.words.begin() + 208 / 4, encoder.words.end()),
              ::testing::ElementsAre(0, 1, 65, 4, 0, 1, 4));
}

TEST(Function, RefusesAnUnknownKernelEveryTime) {
  // The second attempt shows that a failed lookup is not remembered as a kernel that was found.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT([] { Function(device(), "kernel_absent"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("kernel_absent")));
  }
}

TEST(Kernel, RefusesToRunWithoutATextureAndRecovers) {
  // A copy, so that waiting is switched on for this test's kernel alone.
  LaunchContext waiting = device();
  waiting.wait_until_completed = true;
  PassKernel pass(waiting);
  EXPECT_THAT(
      [&] { pass.process(); },
      ThrowsMessage<std::runtime_error>("get_encoder_size must be defined for kernel: kernel_vantorel_pass"));
  const Picture picture = random_picture(3, 2);
  // Runs the same pass that has just thrown, so the failure must not have left it unusable.
  EXPECT_TRUE(is_near(render(pass, picture), picture, 0));
}

TEST(Kernel, BindsWhicheverTextureItHasFirstAndCoversIt) {
  // With a destination alone, the destination comes first and sets the launch: a 2 x 2 grid of tiles,
  // each of 4 x 4 steps of red and green, under a gain of 2 and an offset of 0.5.
  Kernel squares(device(), "kernel_make2DLut");
  squares.set_destination(blank_texture(8, 8));
  // The only texture takes index 0, so the other arguments start at 1.
  squares.set_binding_callback([](CommandEncoder& encoder) {
    encoder.set_from(1, math::float2{2, 0.5f}, std::uint32_t{2});
  });
  squares.process();
  // Pixel (5, 6) is step (1, 2) of tile 1 + 2 * 1 = 3, so red is 2 * 0.25 + 0.5 = 1, green 2 * 0.5
  // + 0.5 = 1.5 and blue 2 * 0.75 + 0.5 = 2. Values above 1 must come through unclamped.
  const Picture expected(8, 8, [](int x, int y) {
    const float blue = static_cast<float>(x / 4 + 2 * (y / 4)) / 4;
    return Pixel{2 * static_cast<float>(x % 4) / 4 + 0.5f, 2 * static_cast<float>(y % 4) / 4 + 0.5f,
                 2 * blue + 0.5f, 1};
  });
  EXPECT_TRUE(is_near(download(squares.get_destination()), expected, 1e-6f));

  // With a source alone, the source comes first and sets the launch, all three dimensions of it.
  const std::uint32_t channels = 4;
  // The 9 rows are three 3 x 3 slices one after another, so entry (x, y, z) is pixel x + 3 * (y +
  // 3 * z). A launch over the first slice alone would leave entries 9 to 26 uncopied.
  const Picture slices = random_picture(3, 9, -1, 2);
  const Memory buffer = MemoryHolder::Make(device().queue, 3 * 3 * 3 * channels * sizeof(float));
  Kernel copy(device(), "kernel_copy_3DLut");
  copy.set_source(TextureDesc{.width = 3, .height = 3, .depth = 3, .type = TextureDesc::Type::i3d}.make(
      device().queue, slices.pixels.data()));
  copy.set_binding_callback([&](CommandEncoder& encoder) { encoder.set_from(1, buffer, channels); });
  copy.process();
  std::vector<float> copied(3 * 3 * 3 * channels);
  ASSERT_FALSE(buffer->get_bytes(copied.data(), buffer->get_length()));
  for (std::size_t i = 0; i < slices.pixels.size(); ++i) {
    const Pixel& entry = slices.pixels[i];
    // Colours must match exactly, while alpha is expected to be 1 and is not compared with the
    // entry's own.
    EXPECT_TRUE(is_near(Pixel{copied[4 * i], copied[4 * i + 1], copied[4 * i + 2], copied[4 * i + 3]},
                        {entry.r, entry.g, entry.b, 1}, 0))
        << "entry " << i;
  }
}

}  // namespace
}  // namespace vantorel::testing
