/*
 * Lays a picture out in memory as an OpenFX image and reads it back. `store` turns pixels into
 * rows and remembers the bytes, `fetch` lends the memory to the plug-in as a property set, and
 * `load` and `audit` look at what is there afterwards. Pixels are found through `offset`, which
 * deals with padding and the direction of the rows.
 */
#include "image_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "protocol.h"
#include "schema.h"

namespace vantorel::host {
namespace {

// Both are in the order of their enumerations.
constexpr std::size_t sample_sizes[] = {4, 1, 2, 2};
constexpr std::size_t channel_counts[] = {4, 3, 1};

// No picture is likely to consist of this byte, which as a float is about -4e8.
constexpr std::uint8_t filler = 0xCD;
constexpr float white = 255;

// Negative values and NaN fail the test and give 0, so `lround` sees nothing outside 0 to 255. A
// value of 0.5 becomes 127.5 and rounds to 128.
std::uint8_t to_byte(float value) {
  return value > 0 ? static_cast<std::uint8_t>(std::lround(std::min(value, 1.0f) * white)) : 0;
}

}  // namespace

// Float RGBA with a width of 10 and a padding of 8 has 16 bytes per pixel and 168 per row. Three
// rows take 3 * 168 - 8 = 496 bytes. Without rows the size is 0, as the subtraction must not go
// below it.
ImageBuffer::ImageBuffer(Clip& clip, int width, int height, const Layout& layout,
                         const RenderOptions& options)
    : clip_(clip),
      width_(width),
      height_(height),
      layout_(layout),
      time_(options.time),
      bounds_{options.origin_x, options.origin_y, options.origin_x + width, options.origin_y + height},
      pixel_size_(sample_sizes[static_cast<int>(layout.depth)] *
                  channel_counts[static_cast<int>(layout.components)]),
      stride_(width * pixel_size_ + layout.padding),
      bytes_(height > 0 ? height * stride_ - layout.padding : 0, filler),
      original_(bytes_) {
  clip.properties.assign("OfxImageEffectPropPixelDepth", {schema::name_of(layout.depth)});
  clip.properties.assign("OfxImageEffectPropComponents", {schema::name_of(layout.components)});
  clip.image = this;
}

void ImageBuffer::store(const Picture& picture) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float* samples = picture.at(x, y).data();
      std::uint8_t* target = &bytes_[offset(x, y)];
      if (layout_.depth == Depth::float32) std::memcpy(target, samples, pixel_size_);
      // A sample is one byte here, so the pixel size is also the number of channels. A 16-bit
      // image matches neither case and keeps its filler.
      if (layout_.depth == Depth::uint8) std::transform(samples, samples + pixel_size_, target, to_byte);
    }
  }
  // Without this copy the host's own picture would count as a change.
  original_ = bytes_;
}

Picture ImageBuffer::load() const {
  // Channels that the layout lacks keep the default fill, so an RGB image gets an alpha of 1.
  Picture picture(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float* samples = picture.at(x, y).data();
      const std::uint8_t* source = &bytes_[offset(x, y)];
      if (layout_.depth == Depth::float32) std::memcpy(samples, source, pixel_size_);
      if (layout_.depth == Depth::uint8)
        std::transform(source, source + pixel_size_, samples, [](std::uint8_t byte) { return byte / white; });
    }
  }
  return picture;
}

ImageLoan& ImageBuffer::fetch(double time) {
  if (time != time_) throw Refusal{status::failed, "an image was fetched at another time than the frame's"};
  if (layout_.missing) throw Refusal{status::failed};
  // Steps from a row to the one above it. Three top-down rows of 168 bytes start at byte 336 and
  // go on by -168.
  const int row_bytes = static_cast<int>(stride_) * (layout_.top_down ? -1 : 1);
  void* bottom_left = bytes_.empty() ? nullptr : &bytes_[offset(0, 0)];
  // A deque leaves its elements in place when it grows at the end, so earlier loans keep their
  // addresses.
  return loans_.emplace_back(clip_.journal(), schema::image(layout_, bounds_, bottom_left, row_bytes));
}

void ImageBuffer::audit(const std::string& clip_name) const {
  Inbox<std::string>& violations = clip_.journal().violations;
  if (!std::ranges::all_of(loans_, &ImageLoan::released))
    violations.add("an image of " + clip_name + " was not released");
  // The padding of one row ends where the next begins, so the starts of rows 1 and up cover every
  // gap.
  for (int row = 1; row < height_; ++row) {
    const std::uint8_t* end = bytes_.data() + row * stride_;
    if (std::count(end - layout_.padding, end, filler) != layout_.padding)
      return violations.add("the padding of " + clip_name + " was changed");
  }
}

std::size_t ImageBuffer::offset(int x, int y) const {
  return (layout_.top_down ? height_ - 1 - y : y) * stride_ + x * pixel_size_;
}

}  // namespace vantorel::host
