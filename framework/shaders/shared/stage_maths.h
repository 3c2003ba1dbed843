#pragma once

// What several stages calculate alike.

#include "vantorel/gpu/kernels/common.h"

/// Eases from 0 at `start` to 1 at `end`. Unlike OpenCL's `smoothstep` it takes them in either order.
VNTL_FUNC float smooth_step(float start, float end, float x) {
  const float t = clamp_unit((x - start) / (end - start));
  return t * t * (3.0f - 2.0f * t);
}

VNTL_FUNC float3 smooth_step(float start, float end, float3 x) {
  return make_float3(smooth_step(start, end, x.x), smooth_step(start, end, x.y),
                     smooth_step(start, end, x.z));
}

/// A bell curve that is 1 at its centre.
VNTL_FUNC float bell_weight(float x, float centre, float width) {
  const float distance = (x - centre) / width;
  return exp(-0.5f * distance * distance);
}

/// Luma with the weights of Rec. 709, as they were first published.
VNTL_FUNC float luma_709(float3 color) { return dot(color, make_float3(0.2125f, 0.7154f, 0.0721f)); }

/// For results that grow faster than their input, and so overflow on a wild but finite pixel.
VNTL_FUNC float keep_finite(float value) { return isnan(value) ? 0.0f : clamp(value, -FLT_MAX, FLT_MAX); }

VNTL_FUNC float3 keep_finite(float3 color) {
  return make_float3(keep_finite(color.x), keep_finite(color.y), keep_finite(color.z));
}

/// Beyond its ends a table is mirrored, which would make a highlight above white darker than white.
VNTL_FUNC float3 look_up(ReadImage3d table, float3 color) {
  return rgb_of(read_image(table, clamp_unit(color)));
}
