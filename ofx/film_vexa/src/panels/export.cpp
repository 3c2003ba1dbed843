#include "panels/export.h"

#include "names.h"
#include "vantorel/core/option_lists.h"

namespace vantorel::ofx {

Controls ExportContext::controls(State& state) {
  return {
      group("exportGroup", "LUT Generator", "LUT Generator Group", /*open=*/false),
      toggle("exportDisableInputTransform", "Disable Input Transform", disable_input_transform_)
          .with(trait::causes_no_render),
      choice("sizeSelector", "LUT Size", "LUT Size", state.export_options.options.resolution, lut_size_names)
          .with(trait::causes_no_render | trait::off_when_absent),
      button(names::export_button, "Export LUT",
             "LUT includes all currently enabled plugin settings (except Grain, Bloom, Halation and Vignette "
             "effects)."),
  };
}

void ExportContext::update_state(State& state, OfxTime time) {
  EffectContext::update_state(state, time);
  state.export_options.enabled.camera_profile = !disable_input_transform_;
}

// No frame need come between a change of these controls and the export.
void ExportContext::changed_param(State& state, const OFX::InstanceChangedArgs& args,
                                  const std::string& /*name*/) {
  update_state(state, args.time);
}

}  // namespace vantorel::ofx
