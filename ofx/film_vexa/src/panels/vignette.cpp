/*
 * Builds the vignette's rows and turns its centre with the film. The centre's row points at the
 * member centre_, not at the state. Once the base class's update has run, update_state() puts that
 * point into the state, turned by a quarter if overscan is on with a horizontal film.
 */
#include "panels/vignette.h"

namespace vantorel::ofx {
namespace {

constexpr char centre_name[] = "vignettePosition";

}  // namespace

Controls VignetteContext::controls(State& state) {
  using namespace trait;
  states::Vignette& vignette = state.vignette_options;
  return {
      group("vignetteGroup", "Vignette", "Vignette"),
      slider("vignetteExposure", "Exposure", "Apply Vignette Exposure", vignette.exposure),
      slider("vignetteGradientSize", "Size", "Apply Vignette Size", vignette.gradient.size),
      slider("vignetteGradientFeather", "Feather", "Apply Vignette Feather", vignette.gradient.feather),
      toggle("vignettePositionInteraction", "Interaction", vignette.position.in_progress)
          .with(hidden | may_animate | off_when_absent),
      slider("vignetteRatio", "Aspect Ratio", "Apply Vignette Aspect Ratio", vignette.ratio),
      Control{centre_name, {"Center", "", ""}, "Position of Vignette Center", Point{&centre_, -1, 1, 0.01}},
      toggle("vignetteMaskMode", "Mask Mode", vignette.mask_view.mode)
          .with(may_animate | read_at_cursor | off_when_absent),
      effect_switch("vignetteEnabled", vignette.enabled, edition().starts_on(feature::vignette))
          .with(off_when_absent),
  };
}

void VignetteContext::update_state(State& state, OfxTime time) {
  EffectContext::update_state(state, time);
  // Without the parameter, the coordinate already in the state stays.
  if (!parameters().find<OFX::Double2DParam>(centre_name)) return;
  // Filled in by now if the panels run in the order of the passes, where overscan precedes the
  // vignette.
  const states::Overscan& overscan = state.overscan;
  const bool is_turned =
      overscan.available && overscan.enabled && overscan.film_orientation == states::Overscan::horizontal;
  // For example, (0.5, 0.2) becomes (0.2, -0.5). centre_ itself is left unturned, so repeated
  // updates don't add up.
  state.vignette_options.position.coord =
      is_turned ? VignettePosition::Coord{centre_.y, -centre_.x} : centre_;
}

}  // namespace vantorel::ofx
