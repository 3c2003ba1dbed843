/*
 * Copies pictures between host memory and textures by way of PixelBlock, which gives both
 * directions one gapless run of rows. An upload fills the block first, then writes it to the
 * texture or to a scratch buffer that a kernel unpacks. A download runs the other way and flushes
 * the block last. The constructors do all the work, and the block lives no longer than they do.
 */
#include "vantorel/gpu/transfer.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

/// The picture as one block of pixels without padding, which is what crosses to the device.
/// That is the host's own memory where its rows touch, and a staging copy where they do not.
class PixelBlock {
 public:
  explicit PixelBlock(const HostPicture& picture)
      : picture_(picture), row_length_(picture.width * (picture.depth == ChannelDepth::float32 ? 16 : 4)) {
    const auto pitch = static_cast<std::size_t>(std::abs(picture.row_bytes));
    // The pitch may be negative, for a picture whose first row lies highest in memory. A single
    // row is never stepped from, so a short pitch is accepted there.
    if (picture.first_row == nullptr || (picture.height > 1 && pitch < row_length_)) {
      throw std::runtime_error(format_error_message("The host's image does not hold its pixels"));
    }
    // At 100 pixels of 4 bytes a row takes 400 bytes: a pitch of 400 or -400 uses the host's
    // memory, and 512 needs staging.
    if (pitch != row_length_) staging_ = std::make_unique_for_overwrite<std::byte[]>(length());
  }

  std::size_t length() const { return row_length_ * picture_.height; }
  std::byte* data() const {
    // With a negative pitch the last row has the lowest address, so the block starts there.
    return staging_ ? staging_.get() : host_row(is_reversed() ? picture_.height - 1 : 0);
  }
  int row_bytes() const { return static_cast<int>(row_length_) * (is_reversed() ? -1 : 1); }

  bool is_host_memory() const { return !staging_; }

  /// Float pixels in the texture's own row order are the texture's bytes, so they need no kernel.
  bool is_texture_layout() const { return picture_.depth == ChannelDepth::float32 && !is_reversed(); }

  void fill_from_host() {
    if (!staging_) return;
    for (std::size_t y = 0; y < picture_.height; ++y)
      std::memcpy(&staging_[y * row_length_], host_row(y), row_length_);
  }

  void flush_to_host() const {
    if (!staging_) return;
    for (std::size_t y = 0; y < picture_.height; ++y)
      std::memcpy(host_row(y), &staging_[y * row_length_], row_length_);
  }

 private:
  // Staging rows are always laid out from the first to the last, so only a block in the host's own
  // memory can be reversed.
  bool is_reversed() const { return !staging_ && picture_.row_bytes < 0; }

  std::byte* host_row(std::size_t y) const {
    return static_cast<std::byte*>(picture_.first_row) + static_cast<std::ptrdiff_t>(y) * picture_.row_bytes;
  }

  HostPicture picture_;
  std::size_t row_length_;
  std::unique_ptr<std::byte[]> staging_;
};

}  // namespace

Buffer2Texture::Buffer2Texture(const LaunchContext& context, const HostPicture& picture)
    : Function(context, picture.depth == ChannelDepth::float32 ? "kernel_buffer_to_texture"
                                                               : "kernel_rgba8b_to_texture") {
  PixelBlock block(picture);
  block.fill_from_host();
  texture_ = make_scratch(context.queue, TextureDesc{.width = picture.width, .height = picture.height});
  // The host's own pixels are held until the queue has been waited for, and a staging block is not.
  const auto write = [&](auto& object, auto... length) {
    if (block.is_host_memory()) {
      object->write_held(block.data(), length...);
    } else {
      object->write(block.data(), length...);
    }
  };
  if (block.is_texture_layout()) {
    write(texture_);
    return;
  }
  const Memory rows = make_scratch_memory(context.queue, block.length(), TextureDesc::read_write);
  write(rows, block.length());
  launch(CommandEncoder::Size::of(texture_), rows, texture_, block.row_bytes());
}

BufferFromTexture::BufferFromTexture(const LaunchContext& context, const Texture& texture,
                                     const HostPicture& picture)
    : Function(context, picture.depth == ChannelDepth::float32 ? "kernel_texture_to_buffer"
                                                               : "kernel_texture_to_rgba8b") {
  if (texture->get_width() != picture.width || texture->get_height() != picture.height) {
    throw std::invalid_argument("A texture is downloaded into a picture of its own size");
  }
  const PixelBlock block(picture);
  Error error;
  // Other formats, such as half floats, have to be turned into 32-bit floats by the kernel even
  // when the rows are in order.
  if (block.is_texture_layout() && texture->get_pixel_format() == TextureDesc::PixelFormat::rgba32float) {
    error = texture->get_bytes(block.data(), block.length());
  } else {
    const Memory rows = make_scratch_memory(context.queue, block.length(), TextureDesc::read_write);
    launch(CommandEncoder::Size::of(texture), texture, rows, block.row_bytes());
    error = rows->get_bytes(block.data(), block.length());
  }
  // A failed read throws before the flush, so staged rows that were never filled do not reach the
  // host's picture.
  if (error) throw std::runtime_error(error.message());
  block.flush_to_host();
}

}  // namespace vantorel
