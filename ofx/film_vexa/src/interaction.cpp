/*
 * Keeps one instance's state in step with its panels. Edits pass through press() and then through
 * every panel into the working state, while each frame reads the panels again at its own time and
 * adds the curves to a copy. Both paths hold the same mutex.
 */
#include "interaction.h"

#include <algorithm>

#include "external_tools.h"
#include "names.h"

namespace vantorel::ofx {
namespace {

bool fetches_profiles(const std::string& button) {
  return button == names::update_button || button == names::film_download_button ||
         button == names::print_download_button || button == names::camera_download_button;
}

}  // namespace

Interaction::Interaction(OfxImageEffectHandle handle, Edition edition)
    : OFX::ImageEffect(handle),
      edition_(std::move(edition)),
      device_choice_(findParam<OFX::ChoiceParam>(names::device_selection)),
      panels_(make_panels(edition_, PanelOrder::of_passes)) {
  // The panels are attached before update_state() reads them. The feature mask is set on the
  // working state, from which later frames are copied.
  for (const auto& panel : panels_) panel->attach(*this);
  apply_feature_mask(working_state_, edition_.features);
  working_state_.input.precision_half = false;
  update_state({});
}

State Interaction::update_state(const OFX::RenderArguments& args) {
  const std::lock_guard lock(mutex_);
  for (const auto& panel : panels_) panel->update_state(working_state_, args.time);
  render_state_ = working_state_;
  time_curves_.update(render_state_);
  const OfxRectI& window = args.renderWindow;
  // The shorter side counts: a window of 1920 by 1080 gives 1080.
  render_state_.render_size = std::min(window.x2 - window.x1, window.y2 - window.y1);
  return render_state_;
}

int Interaction::selected_device() const { return device_choice_ ? device_choice_->getValue() : 0; }

void Interaction::changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) {
  // Held while an external tool runs too, so that no frame sees half of what the fetcher installs.
  const std::lock_guard lock(mutex_);
  press(args, name);
  for (const auto& panel : panels_) panel->changed_param(working_state_, args, name);
  // Drops the last frame's motion until the next update_state().
  render_state_ = working_state_;
}

void Interaction::press(const OFX::InstanceChangedArgs& args, const std::string& button) {
  if (button == names::export_button) {
    // This is the state from before this press, with the last frame's motion.
    open_lut_generator(*this, edition_, render_state_);
  } else if (button == names::all_disable_button && args.reason == OFX::eChangeUserEdit) {
    for (const auto& panel : panels_) panel->disable(working_state_);
  } else if (fetches_profiles(button)) {
    open_profile_fetcher(*this, edition_);
    // Runs once the tool has ended, so that the panels can list what it installed.
    for (const auto& panel : panels_) panel->refresh(working_state_, args);
  }
}

}  // namespace vantorel::ofx
