/*
 * Renders halation and bloom as separate effects on the same source and lets one kernel combine
 * them, with the source standing in for an effect that is off.
 */
#include "vantorel/framework/stages/halation_bloom_mixer.h"

#include "vantorel/framework/stages/bloom.h"
#include "vantorel/framework/stages/halation.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {

HalationBloomMixer::HalationBloomMixer(const LaunchContext& context, const State& state)
    : MaskedStage(context, "kernel_halation_bloom_mixer", state) {}

template <class Effect>
Texture HalationBloomMixer::render(const State& settings) {
  Effect effect(context(), settings);
  // The effects mask themselves, so they need this stage's overscan mask before they process
  // anything.
  effect.set_overscan_mask(overscan_mask());
  effect.process(get_source(), make_scratch(get_command_queue(), get_source()));
  return effect.get_destination();
}

void HalationBloomMixer::run() {
  const states::Halation& halation = state().halation_options;
  const states::Bloom& bloom = state().bloom_options;
  if (!halation.enabled && !bloom.enabled) {
    pass_through();
    return;
  }

  // The kernel wants the picture with its halation, but bloom's glow alone.
  State settings = state();
  settings.halation_options.mask_view.mode = false;
  settings.bloom_options.mask_view.mode = true;

  // It does not read the texture of an effect that is off.
  const Texture halated = halation.enabled ? render<HalationKernel>(settings) : get_source();
  const Texture glow = bloom.enabled ? render<FilmBloomKernel>(settings) : get_source();
  // The mask view flags come from the stage's own state, because settings holds the forced values
  // that the two effects were rendered with.
  apply(get_source(), get_destination(), glow, halated, bloom.enabled, halation.enabled, bloom.mask_view.mode,
        halation.mask_view.mode);
}

}  // namespace vantorel
