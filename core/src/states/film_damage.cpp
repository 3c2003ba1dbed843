/*
 * Supplies ready-made settings for dust, hairs and scratches, and lets a caller put a damage type
 * into a film damage record by its id.
 */
#include "vantorel/core/states/film_damage.h"

#include <algorithm>

namespace vantorel::states {

PatchState dust_preset() { return {.name = "Dust", .id = "dust"}; }

PatchState hairs_preset() { return {.name = "Hairs", .id = "hairs"}; }

// Scratches run along the film, so they are neither warped nor turned.
PatchState scratches_preset() {
  return {.name = "Scratches",
          .id = "scratches",
          .warp_enabled = false,
          .rotation_enabled = false,
          .amount = {2, 0, 128, 0, 128},
          .size_balance = percentage(25),
          .scale = percentage(20)};
}

void FilmDamage::set_damage_type(const PatchState& type) {
  // The guard lives until return, so the search and the write form one locked step.
  const auto guard = lock();
  const auto known = std::find_if(damage_types_.begin(), damage_types_.end(),
                                  [&](const PatchState& other) { return other.id == type.id; });
  // An equal id is overwritten where it stands and a new one goes last, so existing positions
  // hold.
  if (known == damage_types_.end()) {
    damage_types_.push_back(type);
  } else {
    *known = type;
  }
}

}  // namespace vantorel::states
