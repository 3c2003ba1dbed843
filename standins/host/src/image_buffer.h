#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "vantorel/host/effect.h"
#include "vantorel/host/instance.h"

namespace vantorel::host {

/// One fetch of an image.
struct ImageLoan : Properties {
  using Properties::Properties;
  bool released = false;
};

/// The memory of a clip's image, which the clip offers for as long as this lives. The last row has no padding
/// and nothing surrounds the rows, so a sanitizer sees any access outside them.
class ImageBuffer {
 public:
  ImageBuffer(Clip& clip, int width, int height, const Layout& layout, const RenderOptions& options);
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;
  ~ImageBuffer() { clip_.image = nullptr; }

  const std::vector<Element>& bounds() const { return bounds_; }
  void store(const Picture& picture);
  Picture load() const;

  /// Throws a `Refusal` when there is no image to give.
  ImageLoan& fetch(double time);
  /// Whether any byte differs from what the host put there.
  bool changed() const { return bytes_ != original_; }
  /// Records the loans that were not returned and any change to the padding.
  void audit(const std::string& clip_name) const;

 private:
  std::size_t offset(int x, int y) const;

  Clip& clip_;
  int width_;
  int height_;
  Layout layout_;
  double time_;
  std::vector<Element> bounds_;
  std::size_t pixel_size_;
  std::size_t stride_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> original_;
  std::deque<ImageLoan> loans_;
};

}  // namespace vantorel::host
