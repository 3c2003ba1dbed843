#pragma once

#include "png_encoder.h"
#include "random.h"
#include "vantorel/resources/gate_formats.h"

namespace vantorel::artwork {

/// Unexposed film around the picture window. `camera` gives what all variants of a gate share: the filed
/// outline of its aperture. `exposure` gives what changes from frame to frame: its seating, dirt and flare.
Png draw_gate_frame(const GateFormat& format, float corner_radius, Random camera, Random& exposure);

Png draw_empty_frame(const GateFormat& format);

}  // namespace vantorel::artwork
