#include "vantorel/framework/stages/vignette.h"

#include <cmath>
#include <limits>

namespace vantorel {
namespace {

constexpr float preview_exposure = -3;

// How far an edge without feather reaches inwards and outwards, in picture heights.
constexpr float hard_edge_inside = 0.0001f;
constexpr float hard_edge_outside = 0.001f;

/// The preview shows where the ellipse lies: dark, and with the hardest edge that the slider allows.
states::Vignette as_shown(states::Vignette vignette) {
  if (vignette.mask_view.mode || vignette.position.in_progress) {
    vignette.gradient.feather.value = vignette.gradient.feather.min;
    vignette.exposure.value = preview_exposure;
    vignette.opacity = percentage(100);
  }
  return vignette;
}

}  // namespace

VignetteKernel::VignetteKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_vignette", state) {}

void VignetteKernel::setup(CommandEncoder& encoder) {
  const states::Vignette vignette = as_shown(state().vignette_options);

  const float radius = map_range(vignette.gradient.size);
  const float feather = map_range(vignette.gradient.feather);
  const bool feathered = std::abs(feather) > std::numeric_limits<float>::epsilon();
  const float start = radius - (feathered ? feather : hard_edge_inside);
  const float end = radius + (feathered ? feather : hard_edge_outside);

  const math::float2 centre{(vignette.position.coord.x + 1) / 2, (vignette.position.coord.y + 1) / 2};
  const float ratio = (map_range(vignette.ratio) - 0.5f) * 2;

  // One frame fills the whole picture, so there are no neighbouring frames to repeat the vignette in.
  constexpr int no_gate = 0;
  const int gate_right = static_cast<int>(get_source()->get_width());
  encoder.set_own(centre, start, end, vignette.exposure.value, ratio, map_range(vignette.opacity), no_gate,
                  no_gate, no_gate, no_gate, gate_right, math::float2{0, 0}, math::float2{1, 1});
}

}  // namespace vantorel
