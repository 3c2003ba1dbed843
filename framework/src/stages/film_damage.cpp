/*
 * Copies the picture to the destination, then draws each enabled damage type that has a patch
 * bundle over it, one pass after another.
 */
#include "vantorel/framework/stages/film_damage.h"

#include "damage/patch_kernel.h"
#include "vantorel/framework/damage/patch_repository.h"

namespace vantorel {

FilmDamageKernel::FilmDamageKernel(const LaunchContext& context, const State& state)
    : MaskedStage(context, "kernel_vantorel_pass", state) {}

void FilmDamageKernel::run() {
  // With the picture in the destination first, it is whole however few passes run.
  pass_through();

  const states::FilmDamage& damage = state().film_damage;
  if (!damage.enabled) return;
  for (states::PatchState type : damage.damage_types()) {
    const auto bundle = PatchRepository::instance().find(type.key());
    if (!type.enabled || !bundle) continue;
    // The loop variable is a copy, so this scaling lasts for one pass and cannot build up from run
    // to run: a value of 0.5 under a mapped 0.5 draws at 0.25.
    type.opacity.value *= map_range(damage.opacity);
    type.chromaticity.value *= map_range(damage.chromaticity);
    type.amount.value *= map_range(damage.total_amount);
    PatchKernel(context(), std::move(type), *bundle, {damage.amount_jitter, damage.freeze, overscan_mask()})
        .draw_on(get_destination());
  }
}

}  // namespace vantorel
