/*
 * Builds the rows for the film gate, its framing and the scanner exposure, and keeps the gate list
 * and the shape list in step. Attaching fills the gate list first, because the shapes are looked
 * up by the gate chosen there. When the user picks another gate, the shapes are refilled, the
 * shape choice is reset and both ids are read into the state. Switching the effect off also resets
 * the shared gate cache.
 */
#include "panels/overscan.h"

#include "vantorel/core/option_lists.h"
#include "vantorel/framework/overscan/gate_cache.h"
#include "vantorel/framework/overscan/gate_repository.h"

namespace vantorel::ofx {
namespace {

constexpr char gate_selector[] = "overscanGateSelector";
constexpr char shape_selector[] = "overscanGateShapeShapeSelector";
constexpr char overscan_switch[] = "overscanEnabled";
constexpr char first_option[] = "";  // As is any value that no option has.
constexpr double step = 0.1;

}  // namespace

// The rows point at fields of the state passed in, so they can be used only as long as that state
// lives.
Controls OverscanContext::controls(State& state) {
  states::Overscan& overscan = state.overscan;
  return {
      group("overscanName", "Overscan", "Overscan"),
      selector(gate_selector, "Gate Type", "Choose Film Gate Type", &overscan.id),
      selector(shape_selector, "Gate Shape", "Choose Film Gate Shape", &overscan.gate_shape_id),
      choice("overscanPerforationType", "Perforation Mode", "Perforation Mode", overscan.perforation_mode,
             perforation_mode_names),
      choice("overscanOrientation", "Film Orientation", "Film Orientation", overscan.film_orientation,
             film_orientation_names),
      slider("overscanExposure", "Exposure", "Scanner Exposure", overscan.exposure, -2, 2, 0.01),
      slider("overscanScale", "Scale", "Film Gate Scale Factor", overscan.scale, step),
      slider("overscanLensZoom", "Lens Zoom", "Film Overscan Lens Zoom", overscan.lens_zoom, step),
      slider("overscanLensOffsetX", "Offset X", "Film Overscan Offset X", overscan.offset_x, step),
      slider("overscanLensOffsetY", "Offset Y", "Film Overscan Offset Y", overscan.offset_y, step),
      slider("overscanGateDefocus", "Gate Defocus", "Film Gate Defocus", overscan.gate_defocus, step),
      toggle("overscanGateChangingOn", "Static Gate", overscan.static_gate),
      toggle("overscanFlip", "Flip", overscan.flip),
      effect_switch(overscan_switch, overscan.enabled, edition().starts_on(feature::overscan))
          .with(trait::off_when_absent),
  };
}

void OverscanContext::attach(const OFX::ImageEffect& effect) {
  EffectContext::attach(effect);
  update_gate_selector();
  update_shape_selector();
}

void OverscanContext::changed_param(State& state, const OFX::InstanceChangedArgs& args,
                                    const std::string& name) {
  // Setting the shape below can itself be reported as a change, but not as the user's, so it ends
  // here instead of starting another round.
  if (args.reason != OFX::eChangeUserEdit) return;
  if (name == gate_selector) {
    update_shape_selector();
    // Set outright, because update_shape_selector() replaces only an empty value and a shape id of
    // the former gate would otherwise stay.
    parameters().set<OFX::StringChoiceParam>(shape_selector, first_option);
  }
  if (name == gate_selector || name == shape_selector) {
    // Each gate has its own shapes, so the two ids only ever change together.
    read_control(state, gate_selector, args.time);
    // Read after the reset above, so that the state gets the new shape choice and not the one that
    // belonged to the former gate.
    read_control(state, shape_selector, args.time);
  } else if (name == overscan_switch) {
    read_control(state, name, args.time);
    if (!state.overscan.enabled) GateCache::instance().reset();
  }
}

void OverscanContext::update_gate_selector() {
  auto* list = parameters().find<OFX::StringChoiceParam>(gate_selector);
  if (!list) return;
  list->deleteAllKeys();
  list->resetOptions();
  const GateRepository& gates = GateRepository::instance();
  for (const std::uint64_t key : gates.get_keys()) {
    const auto gate = gates.find(key);
    list->appendOption(gate->id, gate->caption);
  }
  list->setDefault(states::default_gate_id);
  // An id that the project already holds is kept; only an empty value is replaced.
  if (list->getValue().empty()) list->setValue(states::default_gate_id);
}

void OverscanContext::update_shape_selector() {
  auto* list = parameters().find<OFX::StringChoiceParam>(shape_selector);
  if (!list) return;
  list->deleteAllKeys();
  list->resetOptions();
  const auto gate = find_gate_by_id(parameters().get<OFX::StringChoiceParam>(gate_selector));
  // For an id that no gate has, the list stays without options, and neither a default nor a value
  // is set.
  if (!gate) return;
  for (const PatchPreset& shape : gate->shapes) list->appendOption(shape.state.id, shape.state.name);
  list->setDefault(first_option);
  if (list->getValue().empty()) list->setValue(first_option);
}

}  // namespace vantorel::ofx
