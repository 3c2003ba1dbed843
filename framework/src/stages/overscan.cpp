#include "vantorel/framework/stages/overscan.h"

#include <algorithm>

#include "vantorel/framework/overscan/gate_repository.h"
#include "vantorel/framework/overscan/overscan_assembler.h"
#include "vantorel/framework/overscan/overscan_overlay_kernel.h"
#include "vantorel/framework/overscan/transform_kernel.h"
#include "vantorel/framework/stages/vignette.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

// Gates are drawn for film that runs vertically. For other film the picture is turned upright to meet them.
bool is_horizontal(const states::Overscan& options) {
  return options.film_orientation == states::Overscan::horizontal;
}

/// From the picture's centre to the window's, in fractions of the picture. Sideways it fades out as the scale
/// slider brings the window up to the picture's size.
math::float2 window_shift(const OverscanBundleDefinition& gate, const states::Overscan& options) {
  const math::float2 centre = gate.window_centre();
  const float sideways = options.flip ? 0.5f - centre.x : centre.x - 0.5f;
  const RangedValue& scale = options.scale;
  return {sideways * map_range({scale.value, scale.min, scale.max, 1, 0}), centre.y - 0.5f};
}

math::float2 lens_offset(const states::Overscan& options) {
  const math::float2 offset{map_range(options.offset_x), map_range(options.offset_y)};
  return is_horizontal(options) ? math::float2{offset.y, offset.x} : offset;
}

/// The picture as the gate's frame image would hold it: as wide as the frame, and as high as its own shape
/// makes it. The window is measured in those pixels, so the zoom that fits the picture into it must not
/// depend on the output's size, or a proxy would be framed unlike the final render.
ImageSize in_frame_pixels(ImageSize picture, const OverscanBundleDefinition& gate) {
  const float width = gate.window.frame_size.x;
  const float height = width * static_cast<float>(picture.height) / static_cast<float>(picture.width);
  return {static_cast<std::uint32_t>(width), std::max<std::uint32_t>(1, static_cast<std::uint32_t>(height))};
}

/// The vignette follows the window and the zoom, but not the lens offset.
State with_vignette_in_window(State state, math::float2 shift, float zoom) {
  states::Vignette& vignette = state.vignette_options;
  vignette.gradient.size.value *= zoom;
  vignette.position.coord.x += 2 * shift.x;
  vignette.position.coord.y += 2 * shift.y;
  if (is_horizontal(state.overscan)) vignette.ratio.value = -vignette.ratio.value;
  return state;
}

}  // namespace

OverscanKernel::OverscanKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_vantorel_pass", state) {}

void OverscanKernel::run() {
  if (Texture mask = frame_picture()) {
    set_overscan_mask(std::move(mask));
    for (const Observer& observer : get_overscan_observers()) observer();
  } else if (state().vignette_options.enabled) {
    VignetteKernel(context(), state()).process(get_source(), get_destination());
  } else {
    Stage::run();
  }
}

Texture OverscanKernel::frame_picture() {
  const states::Overscan& options = state().overscan;
  const auto gate = options.enabled ? find_gate_by_id(options.id) : nullptr;
  if (!gate) return nullptr;

  const bool turned = is_horizontal(options);
  ImageSize upright = size_of(get_source());
  if (turned) std::swap(upright.width, upright.height);
  const auto layer = OverscanAssembler(get_command_queue(), *gate, options).assemble(upright);
  if (!layer) return nullptr;

  compose(
      place_picture(turned ? TextureHolder::Rotate90(get_source(), Rotate90Mode::up) : get_source(), *gate),
      layer->frame, upright, get_destination());
  // The mask is opaque, so it may serve as the picture beneath itself.
  Texture mask = make_scratch_like(get_command_queue(), get_destination());
  compose(layer->damage_mask, layer->damage_mask, upright, mask);
  return mask;
}

Texture OverscanKernel::place_picture(const Texture& upright, const OverscanBundleDefinition& gate) const {
  const states::Overscan& options = state().overscan;
  const math::float2 window = gate.window_size();
  const float zoom =
      gate.zoom_factor(options, {static_cast<std::uint32_t>(window.x), static_cast<std::uint32_t>(window.y)},
                       in_frame_pixels(size_of(upright), gate));
  const math::float2 shift = window_shift(gate, options);
  const math::float2 offset = lens_offset(options);

  Texture placed = make_scratch_like(get_command_queue(), upright);
  TransformKernel(context(),
                  {.x = -(shift.x + offset.x), .y = -(shift.y + offset.y), .scale_x = zoom, .scale_y = zoom})
      .process(upright, placed);
  if (state().vignette_options.available && state().vignette_options.enabled) {
    VignetteKernel(context(), with_vignette_in_window(state(), shift, zoom)).process(placed, placed);
  }
  return placed;
}

void OverscanKernel::compose(const Texture& picture, const Texture& overlay, ImageSize upright,
                             const Texture& result) const {
  OverscanOverlayKernel kernel(context(), overlay);
  if (!is_horizontal(state().overscan)) {
    kernel.process(picture, result);
    return;
  }
  const Texture composed =
      make_scratch(get_command_queue(), TextureDesc{.width = upright.width, .height = upright.height});
  kernel.process(picture, composed);
  Function(context(), "kernel_rotate90").apply(composed, result, Rotate90Mode::down);
}

}  // namespace vantorel
