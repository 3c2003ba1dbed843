#pragma once

#include "png_encoder.h"

// The two layers of the false-colour legend, each a transparent frame with a strip at its left edge.
namespace vantorel::artwork {

/// A grey ramp from white at the top to black at the bottom.
Png draw_legend_gradient();

/// A half-transparent panel that labels the ramp in IRE.
Png draw_legend_scale();

}  // namespace vantorel::artwork
