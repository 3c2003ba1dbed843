#pragma once

#include "vantorel/gpu/function.h"

// The way of a host's picture onto the device and back. Row 0 of the picture is row 0 of the texture.
namespace vantorel {

enum class ChannelDepth { float32, uint8 };

/// A view of interleaved RGBA pixels in host memory. Whatever lies between the rows is never touched.
struct HostPicture {
  void* first_row = nullptr;
  std::size_t width = 0;
  std::size_t height = 0;
  std::ptrdiff_t row_bytes = 0;  ///< Negative when later rows lie at lower addresses.
  ChannelDepth depth = ChannelDepth::float32;
};

/// Uploads a picture into a new float texture. The host's pixels must stay as they are until the queue has
/// been waited for, as a download does.
class Buffer2Texture : public Function {
 public:
  Buffer2Texture(const LaunchContext& context, const HostPicture& picture);

  const Texture& get_texture() const { return texture_; }

 private:
  Texture texture_;
};

/// Downloads a texture into a picture of the same size, which is complete once this is constructed.
/// 8-bit channels are clamped, then truncated.
class BufferFromTexture : public Function {
 public:
  BufferFromTexture(const LaunchContext& context, const Texture& texture, const HostPicture& picture);
};

}  // namespace vantorel
