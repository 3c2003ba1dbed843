/*
 * Declares the halation controls on top of PresetContext and keeps the two exposure thresholds in
 * order, so that one moved past the other takes it along. changed_param() settles the thresholds
 * first and then passes the change on to the preset handling.
 */
#include "panels/halation.h"

namespace vantorel::ofx {
namespace {

constexpr char low_threshold[] = "halationExposureThresholdLow";
constexpr char high_threshold[] = "halationExposureThresholdHigh";

}  // namespace

HalationContext::HalationContext(Edition edition)
    : PresetContext(std::move(edition), &State::halation_options,
                    {"Halation::update_selectors", "Halation"}) {}

Controls HalationContext::controls(State& state) {
  using namespace trait;
  states::Halation& halation = state.halation_options;
  // Without the halation variant feature the blue compensation is still declared, but hidden and
  // ignored, so the parameter exists in either case.
  return {
      group("halationGroup", {"Halation", "Halation", "Processing Halation From Red Wave Components"},
            "Halation"),
      preset_selector("halationProfileSelector", "Choose Halation Profile"),
      slider(low_threshold, "Source Limiter", "Set Source Brightness Limiter", halation.exposure.low)
          .with(preset_controlled),
      slider(high_threshold, "Background Gain", "Set Background Gain Level", halation.exposure.high)
          .with(preset_controlled),
      slider("halationEdgeBlending", "Smoothness", "Set Halation Smoothness", halation.smoothness)
          .with(preset_controlled),
      slider("halationDiffusion", "Local Diffusion", "Apply Local Halation Diffusion",
             halation.local_diffusion)
          .with(preset_controlled),
      slider("halationSaveLights", "Global Diffusion", "Apply Global Halation and Scattering",
             halation.global_diffusion)
          .with(preset_controlled),
      slider("halationPower", "Amplify", "Apply Halation Amplify", halation.power).with(free_slider),
      slider("halationHue", "Hue", "Apply Halation Hue", halation.hue).with(preset_controlled),
      slider("halationDefringe", "Blue Comp.", "Set Blue Compensation under Halation",
             halation.blue_compensation)
          .with(edition().has(feature::halation_variant) ? preset_controlled : hidden | ignored),
      slider("halationOpacity", "Impact", "Apply Halation Impact", halation.opacity).with(preset_controlled),
      toggle("halationMaskMode", "Mask Mode", halation.mask_view.mode).with(needs_switch | off_when_absent),
      effect_switch("halationEnabled", halation.enabled, edition().starts_on(feature::halation))
          .with(off_when_absent),
  };
}

void HalationContext::changed_param(State& state, const OFX::InstanceChangedArgs& args,
                                    const std::string& name) {
  // Comes before the base call, so that the preset handling finds the pair already in order. There
  // is no check for a user edit, so other changes of a threshold are put in order too.
  if (name == low_threshold || name == high_threshold) order_thresholds(name, args.time);
  PresetContext::changed_param(state, args, name);
}

void HalationContext::order_thresholds(const std::string& moved, OfxTime time) {
  const auto* low = parameters().find<OFX::DoubleParam>(low_threshold);
  const auto* high = parameters().find<OFX::DoubleParam>(high_threshold);
  if (!low || !high) return;
  // The threshold that moved keeps its value and the other gives way. With low at 0.3 and high at
  // 0.5, moving low to 0.7 lifts high to 0.7, and moving high to 0.2 instead drops low to 0.2.
  // Equal values need no correction, so the follower's own change sets off no further one.
  const auto [leader, follower] = moved == low_threshold ? std::pair(low, high) : std::pair(high, low);
  if (low->getValueAtTime(time) > high->getValueAtTime(time))
    follower->setValue(leader->getValueAtTime(time));
}

}  // namespace vantorel::ofx
