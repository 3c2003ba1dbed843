/*
 * Compares two overscan records by the settings that shape the gate; a slider's min and max, for
 * example, are left out.
 */
#include "vantorel/core/states/overscan.h"

#include <cmath>

namespace vantorel::states {

bool Overscan::operator==(const Overscan& other) const {
  constexpr float slider_tolerance = 1e-5f;
  constexpr float exposure_tolerance = 1e-3f;
  // Only the slider's value counts, and a gap of exactly the tolerance is already a difference.
  const auto same = [&](RangedValue Overscan::*slider) {
    return std::abs((this->*slider).value - (other.*slider).value) < slider_tolerance;
  };
  return id == other.id && gate_shape_id == other.gate_shape_id && same(&Overscan::scale) &&
         same(&Overscan::lens_zoom) && same(&Overscan::offset_x) && same(&Overscan::offset_y) &&
         same(&Overscan::gate_defocus) && std::abs(exposure - other.exposure) < exposure_tolerance &&
         static_gate == other.static_gate && perforation_mode == other.perforation_mode &&
         film_orientation == other.film_orientation && flip == other.flip;
}

}  // namespace vantorel::states
