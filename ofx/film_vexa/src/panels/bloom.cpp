/*
 * Ties the bloom effect's controls to its part of the state. The constructor names that part for
 * the preset base class, and controls() builds the rows from the fields of the state it is given.
 * All sliders but Amplify are marked as controlled by the preset.
 */
#include "panels/bloom.h"

namespace vantorel::ofx {

// A pointer to a member names bloom_options in any State, so no particular state is needed here.
BloomContext::BloomContext(Edition edition)
    : PresetContext(std::move(edition), &State::bloom_options, {"Bloom::selector", "Bloom"}) {}

// Only the switch asks the edition, whose default_on mask decides whether bloom starts on.
Controls BloomContext::controls(State& state) {
  using namespace trait;
  states::Bloom& bloom = state.bloom_options;
  // The slider takes its value and both limits from this one object.
  ThresholdValue& threshold = bloom.bloom.thresholds;
  return {
      group("bloomGroup", "Bloom", "Bloom"),
      preset_selector("bloomProfileSelector", "Choose Bloom Profile"),
      slider("bloomHighlightsThreshold", "Highlights", "Apply Highlights Threshold", threshold.upper_value,
             threshold.min, threshold.max, 1)
          .with(preset_controlled),
      slider("bloomFalloff", "Source Limiter", "Apply Source Limiter Level", bloom.falloff)
          .with(preset_controlled),
      slider("bloomDetails", "Details", "Apply Details Filter", bloom.edges_mask.details_radius)
          .with(preset_controlled),
      slider("bloomDiffusionDepth", "Diffusion", "Apply Diffusion Depth", bloom.bloom.diffusion_amount)
          .with(preset_controlled),
      slider("bloomAmplifyBrightness", "Amplify", "Apply Amplify Emitter Brightness",
             bloom.bloom.brightness_amplify)
          .with(free_slider),
      slider("bloomLightsMaskLevel", "Save Lights", "Apply Save Lights Level", bloom.lights_mask_level)
          .with(preset_controlled),
      slider("bloomSaturation", "Saturation", "Apply Bloom Saturation Level", bloom.saturation)
          .with(preset_controlled),
      slider("bloomImpact", "Impact", "Apply Bloom Impact", bloom.impact).with(preset_controlled),
      toggle("bloomMaskMode", "Mask Mode", bloom.mask_view.mode).with(needs_switch),
      effect_switch("bloomCorrectionEnabled", bloom.enabled, edition().starts_on(feature::bloom))
          .with(off_when_absent),
  };
}

}  // namespace vantorel::ofx
