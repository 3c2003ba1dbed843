#pragma once

#include <random>

#include "vantorel/core/states/patch_state.h"
#include "vantorel/framework/shaders/shared/patch_params.h"

namespace vantorel {

using DamageRandom = std::mt19937_64;

/// An engine of the caller's own, seeded from the process-wide one. Any thread may call it.
DamageRandom make_damage_random();

/// A random place and pose for a patch, in a frame of the type's reference width.
patch_params_t draw_placement(const states::PatchState& type, bool inverse, DamageRandom& random);

/// Scales a placement to a frame whose longer side has that many pixels.
patch_params_t fit_to_frame(patch_params_t placement, const states::PatchState& type,
                            std::size_t longer_side);

}  // namespace vantorel
