#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Lays the picture over a copy that keeps `level` of its colour, so chroma follows the square of
/// `saturation`. The result is opaque.
VNTL_KERNEL kernel_film_saturation(ReadImage2d source, WriteImage2d destination, float level,
                                   float saturation) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 faded = keep_finite(lerp(make_float3(lum(rgb_of(color))), rgb_of(color), level));
  write_image(destination, blend(make_float4(faded, 1.0f), color, VNTL_Normal, saturation), texel.gid);
}
