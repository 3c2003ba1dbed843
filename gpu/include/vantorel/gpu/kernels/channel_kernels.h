/*
 * Copies one channel of an image into a row-major float buffer, and puts such a buffer back into a
 * picture beside the other three channels of `source`. Both kernels can send the value through
 * `channel_transform`, where `type` picks the curve and `direction` the way it runs, so a round
 * trip needs the same slope, offset and type in both launches and opposite directions. Buffer and
 * destination may differ in size, in which case `channel_bicubic` resamples the buffer.
 */
#pragma once

// Moves single channels between pictures and float buffers.

#include "vantorel/gpu/kernels/sampling.h"

/// Transformed values stop at 2 to this power, which leaves a blur room to add them up.
#define VNTL_CHANNEL_MAX_EXPONENT 120.0f

// Forward gives 2 to the power of value * slope - offset, and the other direction solves that for
// the value. With slope 2 and offset 1, 3 becomes 2^5 = 32, and (5 + 1) / 2 returns 3. A zero
// slope passes the value through, since the way back would divide by it.
VNTL_FUNC float linear_log(float value, float slope, float offset, int direction) {
  if (direction == VNTL_None || slope == 0.0f) return value;
  if (direction == VNTL_Forward) return exp2(fmin(value * slope - offset, VNTL_CHANNEL_MAX_EXPONENT));
  // The floor of FLT_MIN keeps the logarithm finite for zero and negative input.
  return (log2(fmax(value, FLT_MIN)) + offset) / slope;
}

// With slope 2, 3 becomes 9 forward and 3 again on the way back. Negative input counts as 0,
// because a fractional power of it is not a number.
VNTL_FUNC float linear_pow(float value, float slope, int direction) {
  if (direction == VNTL_None) return value;
  const float exponent = direction == VNTL_Forward ? slope : 1.0f / slope;
  return fmin(pow(fmax(value, 0.0f), exponent), exp2(VNTL_CHANNEL_MAX_EXPONENT));
}

VNTL_FUNC float channel_transform(float value, float slope, float offset, int direction, int type) {
  return type == VNTL_log_linear ? linear_log(value, slope, offset, direction)
                                 : linear_pow(value, slope, direction);
}

/// `tex2D_bicubic` for a buffer of one channel.
VNTL_FUNC float channel_bicubic(VNTL_GLOBAL const float* buffer, int2 size, float x, float y) {
  const SamplePoint p = sample_point(x, y);
  const float4 across = make_float4(bspline_weight(-1, p.fraction.x), bspline_weight(0, p.fraction.x),
                                    bspline_weight(1, p.fraction.x), bspline_weight(2, p.fraction.x));
  // A plain buffer has no edge handling of its own, so columns here and rows below are clamped,
  // and taps outside repeat the edge value.
  const int last = size.x - 1;
  float sum = 0.0f;
#pragma unroll
  for (int j = -1; j <= 2; ++j) {
    VNTL_GLOBAL const float* row = buffer + clamp(p.texel.y + j, 0, size.y - 1) * size.x;
    const float4 taps = make_float4(row[clamp(p.texel.x - 1, 0, last)], row[clamp(p.texel.x, 0, last)],
                                    row[clamp(p.texel.x + 1, 0, last)], row[clamp(p.texel.x + 2, 0, last)]);
    sum += dot(taps, across) * bspline_weight(j, p.fraction.y);
  }
  return sum;
}

VNTL_KERNEL image_to_one_channel(ReadImage2d source, VNTL_GLOBAL float* buffer, int width, int height,
                                 int channel, float slope, float offset, uint transformed, int direction,
                                 int type) {
  const Texel2d texel = texel2d(make_int2(width, height));
  // A channel above 3 leaves the buffer as it was.
  if (!get_texel_boundary(texel) || channel > 3) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  float value = channel == 0 ? color.x : channel == 1 ? color.y : channel == 2 ? color.z : color.w;
  if (transformed) value = channel_transform(value, slope, offset, direction, type);
  buffer[texel.gid.y * width + texel.gid.x] = value;
}

VNTL_KERNEL one_channel_to_image(ReadImage2d source, WriteImage2d destination,
                                 VNTL_GLOBAL const float* buffer, int width, int height, int channel,
                                 float slope, float offset, uint transformed, int direction, int type) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel) || channel > 3) return;
  const int2 size = make_int2(width, height);
  // Scales the texel's index to the buffer's grid: column 50 of 200 over a buffer 100 wide gives
  // 25.
  const float2 at = to_float2(texel.gid) * to_float2(size) / to_float2(texel.size);
  // The direct index is in bounds only because both sizes agree.
  float value = same_size(size, texel.size) ? buffer[texel.gid.y * width + texel.gid.x]
                                            : channel_bicubic(buffer, size, at.x, at.y);
  if (transformed) value = channel_transform(value, slope, offset, direction, type);
  const float4 kept = sampled_color(source, texel.size, texel.gid);
  write_image(destination,
              make_float4(channel == 0 ? value : kept.x, channel == 1 ? value : kept.y,
                          channel == 2 ? value : kept.z, channel == 3 ? value : kept.w),
              texel.gid);
}
