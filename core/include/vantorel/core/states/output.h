#pragma once

#include "vantorel/core/states/values.h"

namespace vantorel::states {

struct FalseColors {
  bool available = true;
  bool enabled = false;
  bool scale_enabled = true;  ///< The legend is shown.
};

struct ClippingColors {
  bool available = true;
  bool enabled = false;
  float low = 5.0f / 255;
  float high = 250.0f / 255;
};

struct Output {
  bool available = true;
  bool space_active = true;  ///< The transform back into the input space may run.
  FalseColors false_colors;
  ClippingColors clipping_colors;
  RangedValue opacity = percentage(100);  ///< The look over the untouched source.
};

/// What the external LUT generator is asked to bake.
struct Export {
  struct Options {
    int resolution = 1;  ///< A position in `lut_size_names`.
  };
  struct Enabled {
    bool grain = false;
    bool bloom = false;
    bool halation = false;
    bool vignette = false;
    bool film_damage = false;
    bool auto_expand = false;
    bool film_breath = false;
    bool gate_weave = false;
    bool overscan = false;
    bool camera_profile = true;
    bool film_compression = true;
    bool developer = true;
  };

  Options options;
  Enabled enabled;
};

/// Filled by its panel, read by no stage and never saved; so is `ColorChecker`.
struct Blur {
  bool available = false;
  bool enabled = false;
  bool legacy = false;
  bool gang = true;
  RangedValue red_radius{4, 0, 120, 0, 1};
  RangedValue green_radius{4, 0, 120, 0, 1};
  RangedValue blue_radius{4, 0, 120, 0, 1};
};

struct ColorChecker {
  bool available = false;
  bool enabled = false;
  int chart = 0;  ///< A position in `color_chart_names`.
};

}  // namespace vantorel::states
