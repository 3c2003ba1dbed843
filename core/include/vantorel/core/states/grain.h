#pragma once

#include "vantorel/core/states/values.h"

namespace vantorel {

/// The size, in pixels, of the virtual scan for which grain is generated.
struct CanvasSize {
  float width = 5200;
  float height = 3100;
};

namespace states {

struct Grain {
  /// Values of `resolution_type`.
  static constexpr int negative = 0;
  static constexpr int positive = 1;
  /// Values of `type`.
  static constexpr int analogue = 0;
  static constexpr int noise = 1;

  bool available = true;
  bool enabled = true;
  CanvasSize canvas_size;
  RangedValue scale{1, 1, 48, 1, 2.5f};
  BoundedValue amount{20, 0, 100};
  BoundedValue shadows{50, 0, 100};
  BoundedValue midtones{75, 0, 100};
  BoundedValue highlights{50, 0, 100};
  BoundedValue color{50, 0, 100};
  RangedValue resolution_factor{75, 100, 0, 0.1f, 16};  ///< Runs backwards: more resolution is less blur.
  float cluster_size = 1.6f;
  float rotation = 1;
  bool is_colored = true;
  bool is_clustered = true;
  int resolution_type = negative;
  int type = analogue;
};

}  // namespace states
}  // namespace vantorel
