/*
 * Takes the maximum, the minimum or a colour average over a line of 2 * size + 1 texels. A launch
 * covers one direction, so a square dilation or erosion takes a second pass over the first one's
 * result with `step` along the other axis.
 */
#pragma once

// One-dimensional windows that reach `size` texels to either side along `step`.

#include "vantorel/gpu/kernels/lab.h"

/// The destination spans 0 to the source's size, so the last column and row centre one texel beyond the edge.
VNTL_FUNC int2 morph_centre(int2 source_size, Texel2d texel) {
  // Multiplying before the integer division keeps the precision: from 100 columns to 50, column 24
  // reads 2400 / 49 = 48.
  return texel.gid * source_size / make_int2(max(texel.size.x - 1, 1), max(texel.size.y - 1, 1));
}

// `start` takes part in the comparison, so a dilated channel is never below 0 and an eroded one
// never above 1. Alpha is treated like the colours.
#define VNTL_MORPH_KERNEL(name, choose, start)                                                        \
  VNTL_KERNEL name(ReadImage2d source, WriteImage2d destination, int size, int2 step) {               \
    const Texel2d texel = texel2d(image_size(destination));                                           \
    if (!get_texel_boundary(texel)) return;                                                           \
    const int2 centre = morph_centre(image_size(source), texel);                                      \
    float4 color = make_float4(start);                                                                \
    for (int i = -size; i <= size; ++i) color = choose(color, read_image(source, centre + step * i)); \
    write_image(destination, clamp_half(color), texel.gid);                                           \
  }
VNTL_MORPH_KERNEL(kernel_dilate, fmax, 0.0f)
VNTL_MORPH_KERNEL(kernel_erode, fmin, 1.0f)
#undef VNTL_MORPH_KERNEL

VNTL_KERNEL kernel_saturation_average(ReadImage2d source, WriteImage2d destination, int size, int2 step) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const int2 centre = morph_centre(image_size(source), texel);
  const float4 color = read_image(source, centre);
  const float3 own = rgb_to_lab(rgb_of(color));
  float3 sum = make_float3(0.0f);
  for (int i = -size; i <= size; ++i) {
    // The centre is already converted, so its result is used again.
    sum += i == 0 ? own : rgb_to_lab(rgb_of(read_image(source, centre + step * i)));
  }
  const float3 mean = sum / (float)(2 * size + 1);
  // Only the two colour axes are averaged; lightness and alpha stay the texel's own, which keeps
  // detail in brightness.
  write_image(destination, clamp_half(make_float4(lab_to_rgb(make_float3(own.x, mean.y, mean.z)), color.w)),
              texel.gid);
}
