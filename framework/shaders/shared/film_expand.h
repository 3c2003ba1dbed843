#pragma once

#include "stage_maths.h"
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

  // The luma blend moves every channel by the same amount, which overflows for the widest finite colours.
  const float3 blended = keep_finite(rgb_of(blend(color, expanded, mode, impact)));
  write_image(destination, make_float4(blended, color.w), texel.gid);
}
