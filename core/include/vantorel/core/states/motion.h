#pragma once

#include "vantorel/core/states/values.h"

// The effects that move from frame to frame along random curves. A curve has `length` keys in a cycle and
// takes `period` frames from one key to the next.
namespace vantorel::states {

/// The amplitude of one random curve.
struct TimeCurve {
  RangedValue impact;
};

/// The drift of exposure, contrast and colour along a reel.
struct FilmBreath {
  bool available = false;
  bool enabled = false;
  int period = 3;
  int length = 24;
  TimeCurve exposure{{10, 0, 100, 0, 0.2f}};
  TimeCurve contrast{{10, 0, 100, 0, 4}};
  TimeCurve color{{10, 0, 100, 0, 5}};
  RangedValue impact = percentage(100);
};

/// The play of the film in the gate.
struct GateWeave {
  bool available = false;
  bool enabled = false;
  bool auto_zoom = true;
  int period = 3;
  int length = 24;

  // This frame's pose, written by the time curves.
  float scale = 1;
  float translate_x = 0;
  float translate_y = 0;
  float angle = 0;

  TimeCurve translate_curve_x{{10, 0, 100, 0, 0.0025f}};
  TimeCurve translate_curve_y{{10, 0, 100, 0, 0.0025f}};
  TimeCurve rotate{{5, 0, 100, 0, 0.01f}};
  RangedValue impact = percentage(100);
};

}  // namespace vantorel::states
