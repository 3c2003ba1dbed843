/*
 * Holds a vignette's slider settings together with the centre that the user drags.
 */
#pragma once

#include "vantorel/core/states/values.h"

namespace vantorel {

struct VignettePosition {
  struct Coord {
    float x = 0;
    float y = 0;
  };

  Coord coord;
  bool in_progress = false;  ///< The user is dragging the centre.
};

namespace states {

struct Vignette {
  struct Gradient {
    RangedValue size = percentage(50);
    RangedValue feather = percentage(100);
  };

  bool available = true;
  bool enabled = false;
  MaskView mask_view;
  Gradient gradient;
  // The default maps to 0.4375: -0.25 lies 1.75 above -2 in a span of 4.
  RangedValue exposure{-0.25f, -2, 2, 0, 1};
  VignettePosition position;
  RangedValue ratio{0, -100, 100, 0, 1};
  RangedValue opacity = percentage(100);
};

}  // namespace states
}  // namespace vantorel
