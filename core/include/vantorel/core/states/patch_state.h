#pragma once

#include <cstdint>
#include <string>

#include "vantorel/core/hash.h"
#include "vantorel/core/states/values.h"

namespace vantorel::states {

/// The options of a set of images laid over the picture: a damage type, a gate shape or a perforation strip.
struct PatchState {
  bool enabled = true;
  std::string name;
  std::string id;
  float amount_factor = 1;               ///< This frame's flicker, written by the time curves.
  std::uint64_t reference_width = 3840;  ///< The frame width at which the images have their natural size.
  bool scale_y_enabled = true;
  bool scale_x_enabled = true;
  bool warp_enabled = true;
  bool rotation_enabled = true;
  RangedValue amount{4, 0, 128, 0, 128};  ///< Patches in a frame.
  RangedValue negative_balance = percentage(0);
  RangedValue size_balance = percentage(50);
  RangedValue opacity = percentage(100);
  RangedValue scale{50, 0, 100, 0, 2};
  RangedValue chromaticity = percentage(100);

  std::uint64_t key() const { return string_hash(id); }
};

}  // namespace vantorel::states
