/*
 * Draws an image over a picture, as large as fits with its proportions kept, and centred. run()
 * has the image resampled to a scratch texture, then hands that to the kernel with its opacity,
 * flips and offset. With nothing to draw it copies the source, so the destination is filled either
 * way.
 */
#include "vantorel/framework/overlay/overlay_kernel.h"

#include <algorithm>

#include "vantorel/gpu/resample.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

math::float2 extent_of(const Texture& texture) {
  return {static_cast<float>(texture->get_width()), static_cast<float>(texture->get_height())};
}

}  // namespace

OverlayKernel::OverlayKernel(const LaunchContext& context, Texture image, Options options,
                             VNTL_InterpolationMode mode)
    : Kernel(context, "kernel_overlay_image"), image_(std::move(image)), options_(options), mode_(mode) {}

void OverlayKernel::run() {
  const Texture fitted = fit_image();
  if (!fitted) {
    PassKernel(context()).process(get_source(), get_destination());
    return;
  }
  apply(get_source(), get_destination(), fitted, options_.opacity, options_.is_h_flipped,
        options_.is_v_flipped, centring_offset(get_destination(), fitted));
}

Texture OverlayKernel::fit_image() const {
  if (!image_) return nullptr;
  const math::float2 room = extent_of(get_destination());
  const math::float2 natural = extent_of(image_);
  // The smaller ratio keeps both sides within the destination: a 400x100 image for 800x600 has
  // ratios 2 and 6, so it becomes 800x200 with a centring offset of (0, 200).
  const float scale = std::min(room.x / natural.x, room.y / natural.y);
  const TextureDesc desc{.width = static_cast<std::size_t>(natural.x * scale),
                         .height = static_cast<std::size_t>(natural.y * scale)};
  // A very thin image can truncate to no pixels: 4000x1 scaled by 0.25 has a height of 0.
  if (desc.width == 0 || desc.height == 0) return nullptr;

  Texture fitted = make_scratch(get_command_queue(), desc);
  ResampleKernel(context(), mode_).process(image_, fitted);
  return fitted;
}

math::float2 centring_offset(const Texture& picture, const Texture& overlay) {
  const math::float2 outer = extent_of(picture);
  const math::float2 inner = extent_of(overlay);
  return {(outer.x - inner.x) / 2, (outer.y - inner.y) / 2};
}

}  // namespace vantorel
