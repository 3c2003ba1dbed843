#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vantorel/core/error.h"
#include "vantorel/gpu/launch_context.h"

namespace vantorel {

class TextureHolder;
using Texture = std::shared_ptr<TextureHolder>;

namespace texture {

/// A texture that the device has no room for, or any failure to create one that the back end does not tell
/// apart. It is no `std::runtime_error`, as the user hears of it differently.
class memory_exception : public std::exception {
 public:
  explicit memory_exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

/// A texture that the device refused for a reason of its own, which the user is told as it stands.
class refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace texture

struct TextureDesc {
  enum class PixelFormat { rgba16float, rgba32float, rgba8uint, rgba16uint, rgba32uint };
  enum class Type { i1d, i2d, i3d };
  enum MemFlags : int { read_write = 1, write_only = 2, read_only = 4, device_only = 8 };

  std::size_t width = 0;
  std::size_t height = 0;
  std::size_t depth = 1;
  std::size_t channels = 4;
  PixelFormat pixel_format = PixelFormat::rgba32float;
  Type type = Type::i2d;
  int mem_flags = read_write;
  std::string label;  ///< For diagnostics; comparisons ignore it.

  bool operator==(const TextureDesc& other) const;

  /// As few dimensions as a size needs.
  static Type type_for(std::size_t height, std::size_t depth) {
    if (depth > 1) return Type::i3d;
    return height == 1 ? Type::i1d : Type::i2d;
  }

  /// A new texture, filled from packed host pixels when there are any.
  Texture make(CommandQueue queue, const void* from_memory = nullptr) const;
};

std::size_t bytes_per_channel(TextureDesc::PixelFormat format);

enum class FlipMode { none, horizontal, vertical, both };
/// `up` brings the last column to the first row, `down` the last row to the first column.
enum class Rotate90Mode { none, up, down };

/// An RGBA image on a device. Releasing one that queued work still uses is safe.
class TextureHolder {
 public:
  /// `from_memory` holds packed pixels, on the device when `is_device_buffer` is set.
  /// Throws `texture::memory_exception`, or `texture::refusal` for a failure that the back end knows to be
  /// no shortage.
  static Texture Make(CommandQueue queue, const TextureDesc& desc, const void* from_memory = nullptr,
                      bool is_device_buffer = false);

  // These three make a new picture on the source's queue, in the source's pixel format unless one is given.
  // A crop or a flip may be kept for as long as one likes; a turned picture comes from the queue's scratch
  // pool, and is let go of within the frame.

  /// Cuts off fractions of the width and the height, each rounded down to whole pixels. The top is row 0.
  /// Empty when nothing is left.
  static Texture Crop(const Texture& source, float left, float right, float top, float bottom,
                      std::optional<TextureDesc::PixelFormat> format = {});
  static Texture Flip(const Texture& source, FlipMode mode,
                      std::optional<TextureDesc::PixelFormat> format = {});
  static Texture Rotate90(const Texture& source, Rotate90Mode mode,
                          std::optional<TextureDesc::PixelFormat> format = {});

  TextureHolder(const TextureHolder&) = delete;
  TextureHolder& operator=(const TextureHolder&) = delete;
  virtual ~TextureHolder() = default;

  CommandQueue get_command_queue() const { return queue_; }
  const TextureDesc& get_desc() const { return desc_; }
  std::size_t get_width() const { return desc_.width; }
  std::size_t get_height() const { return desc_.height; }
  std::size_t get_depth() const { return desc_.depth; }
  std::size_t get_channels() const { return desc_.channels; }
  TextureDesc::PixelFormat get_pixel_format() const { return desc_.pixel_format; }
  TextureDesc::Type get_type() const { return desc_.type; }
  /// A texture that serves one user after another takes each one's name.
  void set_label(std::string label) { desc_.label = std::move(label); }

  /// The size of the packed pixels in bytes.
  virtual std::size_t get_length() const;
  /// The back end's own image object.
  virtual void* get_memory() const = 0;

  /// Queues a copy of packed host pixels, `get_length` bytes of them, over the whole texture. The pixels may
  /// be released as soon as it returns. Throws `std::runtime_error`.
  void write(const void* pixels) { upload(pixels, /*is_held=*/false); }
  /// The same from pixels that the caller holds as they are until it has waited for the queue, which spares
  /// a copy of them.
  void write_held(const void* pixels) { upload(pixels, /*is_held=*/true); }

  /// Waits for the queue and copies the pixels to the host.
  Error get_bytes(void* buffer, std::size_t length) const;
  Error get_bytes(std::vector<std::uint8_t>& bytes) const;
  /// Queues a copy into device memory, as `MemoryHolder::get_pointer` gives it.
  virtual Error copy_to_device(void* device_buffer) const = 0;

 protected:
  TextureHolder(CommandQueue queue, TextureDesc desc) : queue_(queue), desc_(std::move(desc)) {}

 private:
  virtual Error download(void* buffer) const = 0;
  virtual void upload(const void* pixels, bool is_held) = 0;

  CommandQueue queue_;
  TextureDesc desc_;
};

}  // namespace vantorel
