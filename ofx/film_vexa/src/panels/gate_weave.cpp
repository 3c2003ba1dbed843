/*
 * Declares the gate weave controls and leaves their link to the presets to PresetContext, which is
 * given the part of the state it works on. The traits divide the controls: a preset drives the
 * period, offsets, rotation and zoom, while the total impact is a free slider.
 */
#include "panels/gate_weave.h"

namespace vantorel::ofx {

GateWeaveContext::GateWeaveContext(Edition edition)
    : PresetContext(std::move(edition), &State::gate_weave, {"GateWeave::selector", "GateWeave"}) {}

Controls GateWeaveContext::controls(State& state) {
  using namespace trait;
  states::GateWeave& weave = state.gate_weave;
  // The period is counted in whole frames and its range starts at 1, so the control does not offer
  // a period of zero.
  return {
      group("gateWeave", "Gate Weave", "Gate Weave"),
      preset_selector("gateWeaveProfileSelector", "Choose Gate Weave profile"),
      integer("gateWeavePeriod", "Period", "Gate Weave Duration In Frames", weave.period, 1, max_period)
          .with(preset_controlled),
      slider("gateWeaveOffset_x", "Translation X", "Horizontal translation Gate Weave Impact",
             weave.translate_curve_x.impact)
          .with(preset_controlled),
      slider("gateWeaveOffset_y", "Translation Y", "Vertical translation Gate Weave Impact",
             weave.translate_curve_y.impact)
          .with(preset_controlled),
      slider("gateWeaveRotate", "Rotation", "Rotation Gate Weave Impact", weave.rotate.impact)
          .with(preset_controlled),
      slider("gateWeaveImpact", "Impact", "Total Impact Gate Weave", weave.impact).with(free_slider),
      toggle("gateWeaveKeepSize", {"Auto Zoom", "Zoom and Keep Source Size", "Zoom and Keep Source Size"},
             weave.auto_zoom)
          .with(preset_controlled | off_when_absent),
      effect_switch("gateWeaveEnabled", weave.enabled, edition().starts_on(feature::gate_weave))
          .with(off_when_absent),
  };
}

}  // namespace vantorel::ofx
