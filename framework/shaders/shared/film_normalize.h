/*
 * Converts a picture texel by texel between the Rec. 709 and sRGB transfer curves, running each
 * colour channel through the same function and passing alpha on unchanged.
 */
#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/lab.h"
#include "vantorel/gpu/kernels/sampling.h"

VNTL_FUNC float film_normalize_channel(float x, bool direction) {
  // The linear toe meets the power curve at 0.018, where both give about 0.081, the other
  // direction's threshold. Negative values take the toe, so pow gets no negative base.
  if (direction) return lab_decode_srgb(x < 0.018f ? 4.5f * x : 1.099f * pow(x, 0.45f) - 0.099f);
  return lab_encode_srgb(x < 0.081f ? x / 4.5f : pow((x + 0.099f) / 1.099f, 1.0f / 0.45f));
}

/// Decodes Rec. 709 and encodes for sRGB; with `direction`, encodes for Rec. 709 and decodes sRGB.
VNTL_KERNEL kernel_vantorel_clut_normalize(ReadImage2d source, WriteImage2d destination, Flag direction) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 rgb =
      make_float3(film_normalize_channel(color.x, direction), film_normalize_channel(color.y, direction),
                  film_normalize_channel(color.z, direction));
  write_image(destination, make_float4(keep_finite(rgb), color.w), texel.gid);
}
