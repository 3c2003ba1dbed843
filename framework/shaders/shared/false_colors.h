#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/sampling.h"

/// `color_map` holds red, green and blue for each of `levels` zones of luma. The last begins at white.
VNTL_KERNEL kernel_falseColor(ReadImage2d inTexture, WriteImage2d outTexture,
                              VNTL_GLOBAL const float* color_map, int levels) {
  const Texel2d texel = texel2d(image_size(outTexture));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(inTexture, texel.size, texel.gid);

  // In floats the weights add up to just under 1, which would keep white out of the last zone.
  const float rounding = 2.0f * FLT_EPSILON;
  const int zone = (int)(clamp_unit(luma_709(rgb_of(color)) + rounding) * (float)(levels - 1));
  VNTL_GLOBAL const float* entry = color_map + 3 * zone;
  write_image(outTexture, make_float4(entry[0], entry[1], entry[2], color.w), texel.gid);
}
