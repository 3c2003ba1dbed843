/*
 * Declares the input controls and turns the chosen source into a colour space and, for a camera, a
 * profile in the state. The source list is filled when it is found empty, while the camera lists
 * are brought up to date on attach, on refresh and after a user edit that concerns them.
 * update_state() runs the base class first, then derives exposure, spaces and profile from what
 * the parameters hold.
 */
#include "panels/input.h"

#include "vantorel/core/log.h"
#include "vantorel/user/profile_resolver.h"

namespace vantorel::ofx {
namespace {

constexpr char source_selector[] = "inputSource";

// Keeps the order of the spaces, so that a name's position is also the index of its space.
std::vector<std::string> names_of(const processor::StreamInput& spaces) {
  std::vector<std::string> names;
  names.reserve(spaces.size());
  for (std::int64_t i = 0; i < std::ssize(spaces); ++i) names.push_back(spaces.entry(i).name);
  return names;
}

Controls defringe_controls(states::CAReduction& reduction, const Edition& edition) {
  return {
      slider("cameraCAReductionAmount", "Defringe", "Apply Purple Defringe (Chromatic Aberrations Reduction)",
             reduction.amount)
          .with(trait::off_when_absent),
      slider("cameraCAReductionDetails", "Defringe Radius",
             "Apply Purple Defringe (Chromatic Aberrations Details)", reduction.details),
      effect_switch("inputEnabled", reduction.enabled, edition.starts_on(feature::ca_reduction),
                    "Defringe Enabled")
          .with(trait::off_when_absent),
  };
}

}  // namespace

Controls InputContext::controls(State& state) {
  states::Input& input = state.input;
  // Only the limits and the step come from here. The slider is bound to exposure_stops_, as the
  // state holds the value divided by delim.
  const states::Camera::Exposure& exposure = input.camera.exposure;
  Controls rows{
      group("inputGroup", {"Input", "Input", "Processing Input Timeline"}, "Input"),
      Control{source_selector, "Source", "Choose Source Stream", Selector{.options = names_of(spaces_)},
              only_with(feature::camera_profile)},
  };
  append(rows, CameraSelectors::choices(), only_with(feature::camera_profile));
  append(rows,
         {
             slider("cameraExposureComp", "Exposure Comp.", "Camera Exposure Compensation", exposure_stops_,
                    exposure.min, exposure.max, 1 / exposure.delim),
             slider("inputTemperature", "Temperature Comp.", "Source Temperature Compensation",
                    input.wb.temperature),
             slider("inputTint", "Tint Comp.", "Source Tint Compensation", input.wb.tint),
         },
         only_with(feature::camera_profile));
  append(rows, defringe_controls(input.ca_reduction, edition()), only_with(feature::ca_reduction));
  // Added without a feature condition, unlike the camera choices above, so these rows are declared
  // in editions without camera profiles as well.
  append(rows, CameraSelectors::saved_ids());
  return rows;
}

void InputContext::attach(const OFX::ImageEffect& effect) {
  EffectContext::attach(effect);
  update_profile_selector();
}

void InputContext::update_state(State& state, OfxTime time) {
  EffectContext::update_state(state, time);
  states::Input& input = state.input;
  // With a delim of 3, a slider value of 1.5 becomes a compensation of 0.5. Dividing the member
  // rather than the state's own value keeps repeated calls from shrinking it further.
  input.camera.exposure.compensation = exposure_stops_ / input.camera.exposure.delim;
  input.space = selected_space();
  input.default_space = spaces_.entry(processor::StreamInput::no_entry);

  const std::string format = input.space.type == VNTL_Camera ? cameras_.format_id() : std::string();
  if (format.empty()) {
    // Clears what an earlier call may have resolved, or a source that is no camera would keep the
    // last camera's table.
    input.camera.profile = {};
  } else {
    std::ignore = ProfileResolver::resolve_camera(state, format, *edition().user);
  }
  // A camera's table has a shoulder of its own.
  state.film.compression_enabled = input.camera.profile.local_path.empty();
}

void InputContext::changed_param(State& /*state*/, const OFX::InstanceChangedArgs& args,
                                 const std::string& name) {
  if (args.reason != OFX::eChangeUserEdit) return;
  // A name other than the source's is offered to cameras_, and its answer decides whether the
  // lists are brought up to date.
  if (name == source_selector || cameras_.save_choice(name)) update_profile_selector();
}

void InputContext::refresh(State& /*state*/, const OFX::InstanceChangedArgs& /*args*/) {
  update_profile_selector();
}

void InputContext::update_profile_selector() {
  auto* source = parameters().find<OFX::StringChoiceParam>(source_selector);
  if (!source) return;
  if (source->getNOptions() == 0) list_spaces(*source);
  cameras_.list(selected_space().type == VNTL_Camera);
}

void InputContext::list_spaces(OFX::StringChoiceParam& source) const {
  log_message("update_profile_selector(): empty options list");
  for (std::int64_t i = 0; i < std::ssize(spaces_); ++i)
    source.appendOption(spaces_.entry(i).id, spaces_.entry(i).name);
  const std::string& default_id = spaces_.entry(processor::StreamInput::no_entry).id;
  source.setDefault(default_id);
  // A source that is already set is kept; only an empty one gets the default.
  if (!source.getValue().empty()) return;
  source.setValue(default_id);
  log_message("update_profile_selector(): default value set %s", default_id.c_str());
}

const StreamSpace& InputContext::selected_space() {
  return spaces_.entry(spaces_.index_of_id(parameters().get<OFX::StringChoiceParam>(source_selector)));
}

}  // namespace vantorel::ofx
