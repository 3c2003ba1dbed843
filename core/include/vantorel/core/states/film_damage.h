#pragma once

#include <vector>

#include "vantorel/core/states/guarded.h"
#include "vantorel/core/states/patch_state.h"

namespace vantorel::states {

/// The built-in damage types with their default options.
PatchState dust_preset();
PatchState hairs_preset();
PatchState scratches_preset();

namespace detail {

struct FilmDamageFields {
  bool available = true;
  bool enabled = false;
  int period = 1;
  int length = 120;
  bool period_jitter = true;
  bool amount_jitter = true;
  bool freeze = false;  ///< Every frame gets the same patches.
  RangedValue opacity = percentage(100);
  RangedValue chromaticity = percentage(100);
  RangedValue total_amount{0, -50, 50, 0.5f, 1.5f};

 protected:
  std::vector<PatchState> damage_types_{dust_preset(), hairs_preset(), scratches_preset()};
};

}  // namespace detail

struct FilmDamage : detail::Guarded<detail::FilmDamageFields> {
  /// The list is not guarded while the caller walks it: another thread gets a copy of the record.
  std::vector<PatchState>& damage_types() { return damage_types_; }
  const std::vector<PatchState>& damage_types() const { return damage_types_; }

  /// Replaces the type with the same id, or appends a new one.
  void set_damage_type(const PatchState& type);
};

}  // namespace vantorel::states
