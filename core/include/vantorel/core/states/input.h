#pragma once

#include "vantorel/core/states/clut_file.h"
#include "vantorel/core/states/values.h"
#include "vantorel/core/stream_space.h"

namespace vantorel::states {

struct Camera {
  struct Exposure {
    bool enabled = true;
    float compensation = 0;  ///< The slider's value divided by `delim`.
    float min = -3;
    float max = 3;
    float delim = 4;
  };

  bool available = true;
  bool enabled = true;
  CLutFile profile;
  Exposure exposure;
};

struct WhiteBalance {
  RangedValue temperature{0, -100, 100, -0.8f, 0.8f};
  RangedValue tint{0, -100, 100, -0.8f, 0.8f};
};

/// Chromatic-aberration reduction, "Defringe" to the user.
struct CAReduction {
  bool available = true;
  bool enabled = false;
  float basic_size = 720;  ///< The largest working height, in pixels.
  RangedValue amount = percentage(50);
  RangedValue details{50, 0, 100, 0, 6};
};

/// Contrast and colour of the source before it reaches the negative.
struct Developer {
  bool include = true;  ///< This record's `available`.
  bool enabled = false;
  RangedValue contrast{0, -100, 100, -1, 1};
  RangedValue midtone_point{0, -50, 50, -0.5f, 0.5f};
  RangedValue color_contrast = percentage(100);
  RangedValue color_boost{0, -100, 100, -1, 1};
};

/// How the footage enters the look.
struct Input {
  bool available = true;
  bool enabled = false;  ///< Source boost and white balance.
  bool precision_half = true;
  bool space_active = true;  ///< The transform out of `space` may run.
  StreamSpace space;
  StreamSpace default_space;  ///< The space that needs no transform while every effect is off.
  Camera camera;
  WhiteBalance wb;
  CAReduction ca_reduction;
  Developer developer;
};

}  // namespace vantorel::states
