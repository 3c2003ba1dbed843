#pragma once

#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Covers a colour by the overlay's own alpha. At full opacity the result is opaque and within 0 to 1.
VNTL_FUNC float4 lay_over(float4 base, float4 overlay, float opacity) {
  return blend(base, lerp(base, overlay, overlay.w), VNTL_Normal, opacity);
}

/// Draws an image texel for texel, with its first texel at `offset`.
VNTL_KERNEL kernel_overlay_image(ReadImage2d source, WriteImage2d destination, ReadImage2d overlay,
                                 float opacity, Flag is_h_flipped, Flag is_v_flipped, float2 offset) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;

  const int2 size = image_size(overlay);
  const int2 at = texel.gid - to_int2(offset);
  float4 color = make_float4(0.0f);
  if (at.x >= 0 && at.x < size.x && at.y >= 0 && at.y < size.y) {
    const int2 mirrored = size - at - 1;
    color =
        read_image(overlay, make_int2(is_h_flipped ? mirrored.x : at.x, is_v_flipped ? mirrored.y : at.y));
  }
  write_image(destination, lay_over(sampled_color(source, texel.size, texel.gid), color, opacity), texel.gid);
}
