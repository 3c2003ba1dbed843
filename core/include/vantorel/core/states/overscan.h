#pragma once

#include <string>

#include "vantorel/core/states/guarded.h"
#include "vantorel/core/states/values.h"

namespace vantorel::states {

inline constexpr char default_gate_id[] = "film_gates_academy_super_35mm_137";
inline constexpr char default_gate_shape_id[] = "film_gate_neat_normal";

namespace detail {

struct OverscanFields {
  /// Values of `perforation_mode`.
  static constexpr int perforation_negative = 0;
  static constexpr int perforation_positive = 1;
  static constexpr int perforation_off = 2;
  /// Values of `film_orientation`.
  static constexpr int vertical = 0;
  static constexpr int horizontal = 1;

  bool available = true;
  bool enabled = false;
  std::string id = default_gate_id;
  std::string gate_shape_id = default_gate_shape_id;
  RangedValue scale{0, 0, 100, 1, 2};
  RangedValue gate_defocus{0, 0, 100, 0, 25};
  RangedValue lens_zoom{100, 0, 100, 1, 0.5f};  ///< Mapped in reverse, so 100 is no zoom.
  RangedValue offset_x{0, -100, 100, -0.5f, 0.5f};
  RangedValue offset_y{0, -100, 100, -0.5f, 0.5f};
  float exposure = 0;
  bool static_gate = true;  ///< The gate keeps one image variant in place of a new one each frame.
  int perforation_mode = perforation_negative;
  int film_orientation = vertical;
  bool flip = false;
};

}  // namespace detail

/// A scan wider than the picture, which shows the gate and the perforations.
struct Overscan : detail::Guarded<detail::OverscanFields> {
  /// Whether both give the same gate; `available` and `enabled` take no part.
  bool operator==(const Overscan& other) const;
};

}  // namespace vantorel::states
