#pragma once

#include "vantorel/core/states/film.h"

namespace vantorel::states {

/// The subtractive filters of an enlarger.
struct ColorHead {
  struct Blending {
    int mode = VNTL_Normal;  ///< A `VNTL_BlendingMode`.
    RangedValue opacity = percentage(100);
  };

  bool available = true;
  bool enabled = false;
  RangedValue yellow{0, -50, 50, -1, 1};
  RangedValue magenta{0, -50, 50, -1, 1};
  RangedValue cyan{0, -50, 50, -1, 1};
  RangedValue preserve_exposure = percentage(100);
  Blending blending;
  bool preserve_density = false;
  bool colors_gang = false;  ///< The panel moves the three filters together.
};

struct SplitToning {
  bool enabled = false;
  RangedValue shadows{0, -100, 100, -0.8f, 0.8f};
  RangedValue midtones{0, -100, 100, -0.65f, 0.65f};
  RangedValue highlights{0, -100, 100, -0.8f, 0.8f};
};

struct Print {
  bool available = true;
  bool enabled = true;
  bool cineon_print_space = false;  ///< The medium works in Cineon log.
  FilmProfile print_media{.compression_enabled = false};
  float print_density = 4;
  float exposure = 0;  ///< In stops.
  RangedValue tonal_contrast{0, -50, 50, -0.5f, 0.5f};
  RangedValue color_density{0, -100, 100, -1, 1};
  RangedValue saturation = percentage(100);
  bool print_film_emulation = false;
  int print_model = VNTL_NormalPrintModel;  ///< A `VNTL_PrintExposureModel`.
  ColorHead color_head;
  SplitToning toning;
};

}  // namespace vantorel::states
