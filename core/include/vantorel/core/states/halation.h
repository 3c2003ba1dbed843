#pragma once

#include "vantorel/core/states/values.h"

namespace vantorel {

/// Which lights cause halation, and against which backgrounds it shows.
struct HalationExposure {
  RangedValue threshold = percentage(80);
  RangedValue low{0, 0, 100, 0, 0.95f};
  RangedValue high{80, 0, 100, 0.05f, 1};
};

namespace states {

struct Halation {
  bool available = true;
  bool enabled = false;
  float basic_size = 1080;  ///< The working height, in pixels.
  MaskView mask_view;
  HalationExposure exposure;
  RangedValue local_diffusion{15, 0, 100, 0, 16};
  RangedValue hue = percentage(50);
  RangedValue power{40, 0, 100, -0.5f, 2};
  RangedValue smoothness = percentage(0);
  RangedValue blue_compensation = percentage(0);
  RangedValue global_diffusion{15, 0, 100, 0, 1.5f};
  RangedValue opacity = percentage(80);
};

}  // namespace states
}  // namespace vantorel
