#pragma once

#include "vantorel/core/shared_types.h"
#include "vantorel/core/states/clut_file.h"
#include "vantorel/core/states/values.h"

namespace vantorel {

struct ClippingRange {
  float low = 0.001f;
  float high = 0.001f;
};

namespace states {

/// A negative stock, or a print stock.
struct FilmProfile {
  bool available = true;
  bool enabled = true;
  bool compensate_paper = false;
  float iso_index = 0;  ///< Push or pull in stops; for a print, its target white.
  RangedValue opacity = percentage(100);
  bool compression_enabled = true;
  RangedValue compression_impact = percentage(100);
  CLutFile profile;
};

/// The shoulder of the negative.
struct FilmCompression {
  bool available = true;
  bool enabled = false;
  RangedValue impact = percentage(60);
  Cut white_point{100, 50, 120};
  RangedValue range{30, 0, 100, 0, 0.9f};
  RangedValue color_density = percentage(50);
};

/// Stretches the scanned range between a black and a white point.
struct Expand {
  struct Blend {
    int mode = VNTL_Normal;  ///< A `VNTL_BlendingMode`.
    float impact = 1;
  };

  bool available = true;
  bool enabled = true;
  bool auto_enabled = false;
  Cut blacks{0, -20, 30};
  Cut whites{100, 30, 120};
  Blend value;
  ClippingRange clipping;
};

}  // namespace states
}  // namespace vantorel
