/*
 * Declares the input panel, with the colour spaces and camera lists it draws on.
 */
#pragma once

#include "panels/camera_selectors.h"
#include "panels/effect_context.h"
#include "vantorel/framework/color_spaces/stream_input.h"

namespace vantorel::ofx {

class InputContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void attach(const OFX::ImageEffect& effect) override;
  void update_state(State& state, OfxTime time) override;
  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;
  void refresh(State& state, const OFX::InstanceChangedArgs& args) override;

 private:
  Controls controls(State& state) override;

  void update_profile_selector();
  void list_spaces(OFX::StringChoiceParam& source) const;
  const StreamSpace& selected_space();

  processor::video::StreamInputPlugin spaces_;
  // Takes its arguments from the base class, which is complete before any member is built.
  CameraSelectors cameras_{parameters(), *edition().user->get_camera_storage()};
  // The exposure slider's value before update_state() divides it; it starts from the default
  // state.
  float exposure_stops_ = default_state().input.camera.exposure.compensation;
};

}  // namespace vantorel::ofx
