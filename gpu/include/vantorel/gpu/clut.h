#pragma once

#include <span>

#include "vantorel/gpu/texture.h"

namespace vantorel {

/// A colour lookup table on a device. Once made it is only read, so frames and threads may share it.
class CLut {
 public:
  enum class Type {
    lut_1d,   ///< One curve for each channel.
    lut_2d,   ///< A cube of edge L x L as a square of L x L tiles, one for each step of blue.
    lut_3d,   ///< Red runs fastest, then green, then blue.
    lut_hald  ///< An image whose pixels, row by row, are those of the cube.
  };

  struct Options {
    std::size_t size = 0;
    TextureDesc::PixelFormat pixel_format = TextureDesc::PixelFormat::rgba32float;
  };

  CLut(Type type, std::size_t size, Texture texture)
      : type_(type), size_(size), texture_(std::move(texture)) {}
  CLut(const CLut&) = delete;
  CLut& operator=(const CLut&) = delete;
  virtual ~CLut() = default;

  const Texture& get_texture() const { return texture_; }
  /// The cube's edge, or the length of the curves.
  std::size_t get_lut_size() const { return size_; }
  Type get_lut_type() const { return type_; }
  std::size_t get_channels() const { return texture_ ? texture_->get_channels() : 0; }

 protected:
  explicit CLut(Type type) : type_(type) {}

  void hold(std::size_t size, Texture texture) {
    size_ = size;
    texture_ = std::move(texture);
  }

 private:
  Type type_;
  std::size_t size_ = 0;
  Texture texture_;
};

/// A square table from an image. It is empty until a load succeeds, and a failed load changes nothing.
class CLutSquareInput : public CLut {
 public:
  explicit CLutSquareInput(CommandQueue queue) : CLut(Type::lut_2d), queue_(queue) {}
  /// Starts with an image that is on the device already.
  explicit CLutSquareInput(const Texture& image) : CLutSquareInput(image->get_command_queue()) {
    hold_square(image);
  }

  Error load(std::span<const std::uint8_t> encoded);
  Error load(const float* pixels, std::size_t width, std::size_t height);

 private:
  void hold_square(const Texture& texture);

  CommandQueue queue_;
};

/// A 3-D table from RGBA floats. It is empty until a load succeeds, and a failed load changes nothing.
class CLutCubeInput : public CLut {
 public:
  explicit CLutCubeInput(CommandQueue queue) : CLut(Type::lut_3d), queue_(queue) {}

  Error load(const float* entries, std::size_t size);
  /// Refuses entries that are too few for the cube.
  Error load(std::span<const float> entries, std::size_t size);

 private:
  CommandQueue queue_;
};

class CLut1DIdentity : public CLut {
 public:
  CLut1DIdentity(const LaunchContext& context, std::size_t size);
};

/// Its entries step by 1/N, so they end one step short of 1. A size that is no square number gets the
/// texture of the square number below it.
class CLut2DIdentity : public CLut {
 public:
  CLut2DIdentity(const LaunchContext& context, const Options& options);
};

class CLut3DIdentity : public CLut {
 public:
  CLut3DIdentity(const LaunchContext& context, const Options& options);
  CLut3DIdentity(const LaunchContext& context, std::size_t size) : CLut3DIdentity(context, Options{size}) {}
  /// Fills a cube that is already on the device, such as one from the scratch pool, whatever it held. Its
  /// edge is the texture's width.
  CLut3DIdentity(const LaunchContext& context, Texture table);

  static TextureDesc desc(const Options& options);
};

/// The cube that a Hald image of floats holds.
class CLutHaldTo3DTransform : public CLut {
 public:
  CLutHaldTo3DTransform(CommandQueue queue, const CLut& source);
};

/// A table resampled into any layout but Hald's. It waits for the device, so any queue may read it at once.
class CLutTransform : public CLut {
 public:
  /// A size of 0 keeps the source's.
  CLutTransform(const LaunchContext& context, const CLut& source, Type type, std::size_t size = 0);
};

}  // namespace vantorel
