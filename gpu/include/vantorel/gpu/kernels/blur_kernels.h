#pragma once

// One-dimensional passes of the separable blurs.

#include "vantorel/gpu/kernels/sampling.h"

/// A tap that would leave the picture falls back on the centre.
VNTL_FUNC float4 convolve2_tap(ReadImage2d source, float2 centre, float2 offset, float2 last) {
  const float2 at = centre + offset;
  return tex2D_bilinear(source, at.x < 0.0f || at.x > last.x ? centre.x : at.x,
                        at.y < 0.0f || at.y > last.y ? centre.y : at.y);
}

/// Each weight and offset stands for two neighbouring taps on either side of the centre.
VNTL_KERNEL kernel_convolve2_line(ReadImage2d source, WriteImage2d destination,
                                  VNTL_GLOBAL const float* weights, VNTL_GLOBAL const float* offsets,
                                  int samples, float2 direction) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float2 centre = to_float2(texel.gid);
  const float2 last = to_float2(texel.size - 1);
  float4 sum = make_float4(0.0f);
  for (int i = 0; i < samples; ++i) {
    const float2 offset = direction * offsets[i];
    sum += (convolve2_tap(source, centre, offset, last) + convolve2_tap(source, centre, -offset, last)) *
           weights[i];
  }
  write_image(destination, clamp_half(sum), texel.gid);
}

/// Brings an index into a line. Where even its mirror image lies outside, the edge stands in.
VNTL_FUNC int convolve_index(int index, int count, int address) {
  if (address == VNTL_ADDRESS_WRAP) {
    index = (int)abs(index);
    if (index >= count) index = 2 * count - 1 - index;
  }
  return clamp(index, 0, count - 1);
}

/// Convolves at index `at` of a line whose values lie `stride` apart. The taps run from -reach to reach - 1:
/// the last weight goes unused, and a single tap gives 0. The look depends on both.
VNTL_FUNC float convolve_line(VNTL_GLOBAL const float* line, int stride, int count, int at,
                              VNTL_GLOBAL const float* weights, int size, int address) {
  if (size == 0) return line[at * stride];
  const int reach = size / 2;
  float sum = 0.0f;
  if (at >= reach && at + reach <= count) {
    // Nearly every pixel is clear of the edges and needs no addressing.
    VNTL_GLOBAL const float* before = line + (at - reach) * stride;
    VNTL_GLOBAL const float* after = line + at * stride;
    for (int i = 0; i < reach; ++i)
      sum += after[i * stride] * weights[i + reach] + before[i * stride] * weights[i];
    return sum;
  }
  for (int i = 0; i < reach; ++i) {
    const int after = at + i;
    const int before = after - reach;
    if (address == VNTL_ADDRESS_BORDER && (before < 0 || after >= count)) continue;
    sum += line[convolve_index(after, count, address) * stride] * weights[i + reach] +
           line[convolve_index(before, count, address) * stride] * weights[i];
  }
  return sum;
}

VNTL_KERNEL kernel_convolve_horizontal(VNTL_GLOBAL const float* scl, VNTL_GLOBAL float* tcl, int w, int h,
                                       VNTL_GLOBAL const float* weights, int size, int address,
                                       int channel_index) {
  const Texel2d texel = texel2d(make_int2(w, h));
  if (!get_texel_boundary(texel)) return;
  const int row = texel.gid.y * w;
  tcl[row + texel.gid.x] = convolve_line(scl + row, 1, w, texel.gid.x, weights, size, address);
}

VNTL_KERNEL kernel_convolve_vertical(VNTL_GLOBAL const float* scl, VNTL_GLOBAL float* tcl, int w, int h,
                                     VNTL_GLOBAL const float* weights, int size, int address,
                                     int channel_index) {
  const Texel2d texel = texel2d(make_int2(w, h));
  if (!get_texel_boundary(texel)) return;
  tcl[texel.gid.y * w + texel.gid.x] =
      convolve_line(scl + texel.gid.x, w, h, texel.gid.y, weights, size, address);
}

/// A moving average by running sum, with the edge values repeated beyond the ends.
VNTL_FUNC void box_blur_line(VNTL_GLOBAL const float* input, VNTL_GLOBAL float* output, int stride, int count,
                             int radius) {
  const float share = 1.0f / (float)(2 * radius + 1);
  float sum = (float)(radius + 1) * input[0];
  for (int i = 0; i < radius; ++i) sum += input[min(i, count - 1) * stride];
  for (int i = 0; i < count; ++i) {
    sum += input[min(i + radius, count - 1) * stride] - input[max(i - radius - 1, 0) * stride];
    output[i * stride] = sum * share;
  }
}

/// One work item for each row. Those by which a launch overhangs sideways would only repeat its work.
VNTL_KERNEL box_blur_horizontal_kernel(VNTL_GLOBAL const float* scl, VNTL_GLOBAL float* tcl, int w, int h,
                                       int r) {
  const Texel2d texel = texel2d(make_int2(1, h));
  if (get_texel_boundary(texel)) box_blur_line(scl + texel.gid.y * w, tcl + texel.gid.y * w, 1, w, r);
}

/// One work item for each column.
VNTL_KERNEL box_blur_vertical_kernel(VNTL_GLOBAL const float* scl, VNTL_GLOBAL float* tcl, int w, int h,
                                     int r) {
  const Texel2d texel = texel2d(make_int2(w, 1));
  if (get_texel_boundary(texel)) box_blur_line(scl + texel.gid.x, tcl + texel.gid.x, w, h, r);
}
