/*
 * Computes each destination pixel by sampling source, overlay and optional mask over the
 * destination's size, so their own sizes may differ.
 */
#pragma once

#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

VNTL_FUNC float4 blend_input(ReadImage2d image, Texel2d texel, int int_mode) {
  if (int_mode == VNTL_Bicubic) return bicubic_sampled_color(image, texel.size, texel.gid);
  if (int_mode == VNTL_Smooth_Bicubic) return smooth_bicubic_sampled_color(image, texel.size, texel.gid);
  if (int_mode == VNTL_BoxAverage) return box_average_sampled_color(image, texel.size, texel.gid);
  return sampled_color(image, texel.size, texel.gid);
}

VNTL_KERNEL kernel_blend(ReadImage2d source, WriteImage2d destination, ReadImage2d overlay, Flag has_mask,
                         float opacity, int mode, int int_mode, ReadImage2d mask) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 base = blend_input(source, texel, int_mode);
  const float4 top = blend_input(overlay, texel, int_mode);
  float4 weight = make_float4(opacity);
  /* The mask scales colour and alpha weights alike: opacity 0.5 under a mask of 0.5 makes both
     0.25. */
  if (has_mask) weight *= bicubic_sampled_color(mask, texel.size, texel.gid);
  /* `VNTL_Normal`, among others, ignores the overlay's own alpha, so it is applied beforehand; at
     alpha 0 the base meets itself. */
  write_image(destination, blend(base, lerp(base, top, top.w), mode, weight), texel.gid);
}
