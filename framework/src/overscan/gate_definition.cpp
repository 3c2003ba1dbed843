/*
 * Works out how large a gate image must be for a target picture. The window gives the scale at
 * which its opening covers the target; the scale and zoom sliders then range between 1 and a limit
 * taken from that fit, and layer_size() turns the result into pixels.
 */
#include "vantorel/framework/overscan/gate_definition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "vantorel/core/error.h"

namespace vantorel {
namespace {

math::float2 to_extent(ImageSize size) {
  return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// No texture can be made without pixels.
std::uint32_t to_pixel_count(float extent) { return static_cast<std::uint32_t>(std::max(1.0f, extent)); }

// Keeps the slider's value and limits but replaces the range it maps to.
RangedValue from_one_to(const RangedValue& slider, float end) {
  return {slider.value, slider.min, slider.max, 1, end};
}

}  // namespace

math::float2 OverscanBundleDefinition::window_size() const {
  return {window.top_right.x - window.top_left.x, window.bottom_left.y - window.top_left.y};
}

math::float2 OverscanBundleDefinition::window_centre() const {
  return {(window.top_right.x + window.top_left.x) * 0.5f / window.frame_size.x,
          (window.bottom_left.y + window.top_left.y) * 0.5f / window.frame_size.y};
}

const PatchPreset& OverscanBundleDefinition::find_shape(const std::string& shape_id) const {
  for (const PatchPreset& shape : shapes) {
    if (shape.state.id == shape_id) return shape;
  }
  throw std::runtime_error(format_error_message("Gate %s not found: ", shape_id.c_str()));
}

float OverscanBundleDefinition::fit_scale(ImageSize target, ImageSize reference) const {
  const math::float2 area = to_extent(target);
  const float magnification = area.x / to_extent(reference).x;
  const math::float2 opening = window_size();
  // With a 2000x1000 target, a 4000x3000 reference and an opening of 3200x1600, the magnification
  // is 0.5 and both ratios are 1.25.
  const float cover = std::max(area.x / (magnification * opening.x), area.y / (magnification * opening.y));

  const math::float2 centre = window_centre();
  const float off_centre = std::max(std::abs(centre.x - 0.5f), std::abs(centre.y - 0.5f));
  // An opening away from the centre needs a larger image to reach the far edge: 0.04 off turns
  // 1.25 into 1.25 * (1 + 0.2) = 1.5.
  return cover * (1 + std::sqrt(off_centre));
}

float OverscanBundleDefinition::scale_factor(const states::Overscan& options, ImageSize target,
                                             ImageSize reference) const {
  return map_range(from_one_to(options.scale, fit_scale(target, reference)));
}

float OverscanBundleDefinition::zoom_factor(const states::Overscan& options, ImageSize target,
                                            ImageSize reference) const {
  const float fit = fit_scale(target, reference);
  // Kept at or below 1: a fit of 1.25 and one of 0.8 both give 0.8. A fit of 0 has no reciprocal,
  // so the range becomes 1 to 1.
  const float widest = fit > 0 ? std::min(fit, 1 / fit) : 1;
  return map_range(from_one_to(options.lens_zoom, widest), /*reversed=*/true);
}

ImageSize OverscanBundleDefinition::layer_size(const states::Overscan& options, ImageSize target,
                                               ImageSize image, bool fit_height) const {
  const math::float2 area = to_extent(target);
  const math::float2 natural = to_extent(image);
  // The height rules here and the width follows: 400x2000 for a target height of 1000 becomes
  // 200x1000.
  if (fit_height) return {to_pixel_count(area.y / natural.y * natural.x), to_pixel_count(area.y)};
  const float scale = scale_factor(options, target, image);
  // A 4000x3000 image for a target width of 2000 at scale 1.5 becomes 3000x2250.
  return {to_pixel_count(scale * area.x), to_pixel_count(area.x / natural.x * natural.y * scale)};
}

}  // namespace vantorel
