#pragma once

// Interpolated reads at positions in texels.

#include "vantorel/gpu/kernels/common.h"

/// The texel at or before a position, and how far the position lies beyond it.
typedef struct {
  int2 texel;
  float2 fraction;
} SamplePoint;

/// Every interpolation first moves back by a tenth of a texel, not by half of one. That is part of the look.
VNTL_FUNC SamplePoint sample_point(float x, float y) {
  const float2 position = make_float2(x, y) - 0.1f;
  const float2 whole = floor(position);
  const SamplePoint point = {to_int2(whole), position - whole};
  return point;
}

/// The uniform cubic B-spline's weight for tap -1, 0, 1 or 2. It smooths, and never overshoots.
VNTL_FUNC float bspline_weight(int tap, float a) {
  if (tap < 0) return (a * (a * (3.0f - a) - 3.0f) + 1.0f) / 6.0f;
  if (tap == 0) return (a * a * (3.0f * a - 6.0f) + 4.0f) / 6.0f;
  if (tap == 1) return (a * (a * (3.0f - 3.0f * a) + 3.0f) + 1.0f) / 6.0f;
  return a * a * a / 6.0f;
}

VNTL_FUNC float bspline_weight(int2 tap, SamplePoint point) {
  return bspline_weight(tap.x, point.fraction.x) * bspline_weight(tap.y, point.fraction.y);
}

VNTL_FUNC float4 mix_texels(ReadImage2d image, SamplePoint p) {
  const float4 top =
      lerp(read_image(image, p.texel), read_image(image, p.texel + make_int2(1, 0)), p.fraction.x);
  const float4 bottom = lerp(read_image(image, p.texel + make_int2(0, 1)),
                             read_image(image, p.texel + make_int2(1, 1)), p.fraction.x);
  return lerp(top, bottom, p.fraction.y);
}

VNTL_FUNC float4 tex2D_bilinear(ReadImage2d image, float x, float y) {
  return mix_texels(image, sample_point(x, y));
}

/// `read_image` at a position from 0 to 1, without the texture unit's weights of 8 bits. For what feeds a
/// threshold, where their error would give each kind of device a picture of its own.
VNTL_FUNC float4 read_image_exactly(ReadImage2d image, float2 at) {
  const float2 mirrored = fabs(at - floor(at * 0.5f + 0.5f) * 2.0f);
  const float2 position = mirrored * to_float2(image_size(image)) - 0.5f;
  const SamplePoint point = {to_int2(floor(position)), fracf(position)};
  return mix_texels(image, point);
}

VNTL_FUNC float4 tex2D_bicubic(ReadImage2d image, float x, float y) {
  const SamplePoint p = sample_point(x, y);
  float4 sum = make_float4(0.0f);
  for (int j = -1; j <= 2; ++j) {
    for (int i = -1; i <= 2; ++i) {
      sum += read_image(image, p.texel + make_int2(i, j)) * bspline_weight(make_int2(i, j), p);
    }
  }
  return sum;
}

/// Bicubic, with each tap filtered as well.
VNTL_FUNC float4 tex2D_smooth_bicubic(ReadImage2d image, float x, float y) {
  const SamplePoint p = sample_point(x, y);
  float4 sum = make_float4(0.0f);
  for (int j = -1; j <= 2; ++j) {
    for (int i = -1; i <= 2; ++i) {
      const Texel2d tap = {p.texel + make_int2(i, j), image_size(image)};
      sum += read_image(image, get_texel_coords(tap)) * bspline_weight(make_int2(i, j), p);
    }
  }
  return sum;
}

/// The mean colour of 3 x 3 texels, always opaque.
VNTL_FUNC float4 tex2D_box_average(ReadImage2d image, float x, float y) {
  const SamplePoint p = sample_point(x, y);
  float3 sum = make_float3(0.0f);
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) sum += rgb_of(read_image(image, p.texel + make_int2(i, j)));
  }
  return make_float4(sum / 9.0f, 1.0f);
}

/// Where a destination's texel lies in a source of another size; their first and last texels coincide.
VNTL_FUNC float2 source_position(int2 source_size, int2 size, int2 gid) {
  const Texel2d texel = {gid, size};
  return get_texel_coords(texel) * to_float2(source_size - 1);
}

VNTL_FUNC bool same_size(int2 a, int2 b) { return a.x == b.x && a.y == b.y; }

// The source's colour at texel `gid` of a destination of `size`: exact when the sizes agree.
#define VNTL_SAMPLED_COLOR(name, interpolate)                                \
  VNTL_FUNC float4 name(ReadImage2d source, int2 size, int2 gid) {           \
    if (same_size(image_size(source), size)) return read_image(source, gid); \
    const float2 at = source_position(image_size(source), size, gid);        \
    return interpolate(source, at.x, at.y);                                  \
  }
VNTL_SAMPLED_COLOR(sampled_color, tex2D_bilinear)
VNTL_SAMPLED_COLOR(bicubic_sampled_color, tex2D_bicubic)
VNTL_SAMPLED_COLOR(smooth_bicubic_sampled_color, tex2D_smooth_bicubic)
VNTL_SAMPLED_COLOR(box_average_sampled_color, tex2D_box_average)
#undef VNTL_SAMPLED_COLOR
