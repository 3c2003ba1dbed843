#pragma once

#include "vantorel/gpu/kernels/sampling.h"

/// Fades the look in over the untouched picture, whose alpha it restores.
VNTL_KERNEL kernel_vantorel_output_blend(ReadImage2d source, WriteImage2d destination,
                                         ReadImage2d unprocessed, float opacity) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 look = sampled_color(source, texel.size, texel.gid);
  const float4 original = sampled_color(unprocessed, texel.size, texel.gid);
  write_image(destination, make_float4(lerp(rgb_of(original), rgb_of(look), opacity), original.w), texel.gid);
}
