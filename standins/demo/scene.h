#pragma once

#include "vantorel/host/picture.h"

namespace vantorel::demo {

/// A still life as a video camera would record it, with what film treats differently: clipped highlights
/// against dark ground, skin tones and a colour chart.
host::Picture draw_scene(int width, int height);

}  // namespace vantorel::demo
