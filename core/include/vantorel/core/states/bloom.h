#pragma once

#include "vantorel/core/states/values.h"

namespace vantorel {

struct ThresholdValue {
  float upper_value = 80;
  float min = 0;
  float max = 100;
};

/// The edge detector that confines bloom to the borders of highlights.
struct EdgesMask {
  float edge_radius = 5;
  float edge_width = 4;
  float edge_strength = 2;
  RangedValue details_radius = percentage(50);
};

struct InverseMask {
  float edge_radius = 32;
};

struct GlowOptions {
  ThresholdValue thresholds;
  RangedValue diffusion_amount = percentage(70);
  RangedValue brightness_amplify{50, 0, 100, 0, 1.1f};
  InverseMask inverse_mask;
};

namespace states {

struct Bloom {
  bool available = true;
  bool enabled = false;
  float basic_size = 1080;  ///< The working height, in pixels.
  MaskView mask_view;
  RangedValue lights_mask_level = percentage(100);
  EdgesMask edges_mask;
  GlowOptions bloom;
  RangedValue falloff = percentage(30);
  RangedValue saturation = percentage(100);
  RangedValue impact = percentage(60);
};

}  // namespace states
}  // namespace vantorel
