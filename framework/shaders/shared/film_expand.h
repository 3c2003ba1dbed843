#pragma once

#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Stretches the levels between two points over 0 to 1, as a scanner's operator does with a flat scan.
VNTL_KERNEL kernel_film_expand(ReadImage2d source, WriteImage2d destination, float black_point,
                               float white_point, float impact, int mode) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);

  // The two sliders can meet, which makes the stretch a threshold.
  const float least_range = 1e-6f;
  const float range = white_point - black_point;
  const float4 expanded =
      clamp_unit((color - black_point) / (fabs(range) < least_range ? least_range : range));

  write_image(destination, make_float4(rgb_of(blend(color, expanded, mode, impact)), color.w), texel.gid);
}
