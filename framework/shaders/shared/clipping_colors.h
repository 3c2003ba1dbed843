/*
 * Marks pixels whose luma is at or beyond two limits in flat blue or red, and passes the others
 * through.
 */
#pragma once

#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

VNTL_KERNEL kernel_clipping_colors(ReadImage2d inTexture, WriteImage2d outTexture, float low, float high) {
  const Texel2d texel = texel2d(image_size(outTexture));
  if (!get_texel_boundary(texel)) return;
  float4 color = sampled_color(inTexture, texel.size, texel.gid);

  const float luma = lum(rgb_of(color));
  /* The low limit is tested first, so a pixel that meets both turns blue. */
  if (luma <= low) {
    color = make_float4(0.0f, 0.0f, 1.0f, color.w);
  } else if (luma >= high) {
    color = make_float4(1.0f, 0.0f, 0.0f, color.w);
  }
  write_image(outTexture, color, texel.gid);
}
