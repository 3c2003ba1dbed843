#pragma once

#include <string_view>

#include "png_encoder.h"
#include "random.h"
#include "vantorel/resources/gate_formats.h"

namespace vantorel::artwork {

/// The outline of a hole, in millimetres.
struct Punch {
  float width;
  float height;
  float corner_radius;
  bool barrel = false;  ///< Its ends are arcs of one circle as wide as the hole.
};

/// How a film stock is perforated.
struct Gauge {
  std::string_view name;
  Punch negative;
  Punch positive;
  float pitch;  ///< Millimetres from one hole to the next.
  int holes_per_frame;
  bool on_frame_line;  ///< A hole straddles the line between frames; otherwise that line falls between holes.
  float centre_x;      ///< In pixels from the strip's outer edge.
};

enum class Polarity { negative, positive };

/// The holes along the left edge of one frame. The strip joins itself above and below, and its last column is
/// transparent, because the assembler repeats that column across the picture.
Png draw_perforations(const GateFormat& format, const Gauge& gauge, Polarity polarity, Random& random);

}  // namespace vantorel::artwork
