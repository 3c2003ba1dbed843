/*
 * Checks how textures and device buffers choose their shape, move their contents and refuse bad
 * sizes. Pictures go up to the device and come back by download(), so that a comparison covers the
 * whole round trip. Failures come in two forms: copies return an error, while allocations and
 * oversized writes throw.
 */
#include <gmock/gmock.h>

#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

TEST(Texture, HasAsFewDimensionsAsItsSizeNeeds) {
  const Command command(device());
  EXPECT_EQ(command.make_texture(8, 1)->get_type(), TextureDesc::Type::i1d);
  EXPECT_EQ(command.make_texture(8, 2)->get_type(), TextureDesc::Type::i2d);
  EXPECT_EQ(command.make_texture(8, 1, 2)->get_type(), TextureDesc::Type::i3d);
  EXPECT_GE(command.get_max_texture_size(TextureDesc::Type::i3d).depth, 65);
}

TEST(Texture, TravelsThroughDeviceMemoryUnchanged) {
  const Picture slices = random_picture(3, 8, -2, 2);
  // Both shapes hold the same 24 pixels: 3 by 8, and four slices of 3 by 2.
  for (const TextureDesc& desc :
       {TextureDesc{3, 8},
        TextureDesc{.width = 3, .height = 2, .depth = 4, .type = TextureDesc::Type::i3d}}) {
    const Texture texture = desc.make(device().queue, slices.pixels.data());
    const Memory buffer = MemoryHolder::Make(device().queue, texture->get_length());
    ASSERT_FALSE(texture->copy_to_device(buffer->get_pointer()));
    // Made from the pointer alone, the holder has to find the length itself: 24 pixels of 16
    // bytes, or 384.
    const Memory view = MemoryHolder::Make(device().queue, buffer->get_pointer());
    EXPECT_EQ(view->get_length(), 3 * 8 * 16);
    EXPECT_TRUE(
        is_near(download(TextureHolder::Make(device().queue, desc, view->get_pointer(), true)), slices, 0));
  }
}

TEST(Texture, BuffersTakeACopyOfWhatIsWrittenIntoThem) {
  const Memory buffer = MemoryHolder::Make(device().queue, 8);
  std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6};
  buffer->write(bytes.data(), bytes.size());
  bytes.assign(bytes.size(), 9);  // The write may not have happened yet.
  buffer->write(bytes.data() + 4, 2);
  bytes.clear();

  ASSERT_FALSE(buffer->get_bytes(bytes));
  // The second write replaces only the first two bytes. The last two of the eight were never
  // written, so they are not compared.
  EXPECT_THAT(std::vector(bytes.begin(), bytes.begin() + 6), ::testing::ElementsAre(9, 9, 3, 4, 5, 6));
  EXPECT_THROW(buffer->write(bytes.data(), 9), std::runtime_error);
}

TEST(Texture, RefusesWhatDoesNotFit) {
  // Four pixels of 16 bytes need 64, so this is one byte short.
  std::vector<std::uint8_t> bytes(63, 7);
  const Texture texture = upload(Picture(2, 2));
  const Error error = texture->get_bytes(bytes.data(), bytes.size());
  EXPECT_EQ(error.value(), 603);
  EXPECT_EQ(error.message(), "Texture length greater then buffer length");
  EXPECT_EQ(MemoryHolder::Make(device().queue, 64)->get_bytes(bytes.data(), bytes.size()).message(),
            "Buffer length not enough to copy memory object");
  // Neither refused copy has written a part of its data.
  EXPECT_THAT(bytes, ::testing::Each(7));
  EXPECT_EQ(texture->copy_to_device(nullptr).value(), 603);

  EXPECT_THROW(blank_texture(1 << 24, 1 << 24), texture::memory_exception);
  EXPECT_THAT(
      [] { MemoryHolder::Make(device().queue, nullptr, 0); },
      ::testing::ThrowsMessage<std::runtime_error>("Device memory could not be allocated with size: 0"));
}

}  // namespace
}  // namespace vantorel::testing
