#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Opens the shadows and holds the highlights, against the contrast that a paper adds.
VNTL_FUNC float3 film_profile_paper_curve(float3 c) {
  return ((1.004f * c - 1.52f) * c + 1.506f) * c - 0.0004737f;
}

/// Brings the shadows back down after the compression has lifted them off the table's toe.
VNTL_FUNC float3 film_profile_expansion_curve(float3 c) {
  return ((-0.4416f * c + 0.9426f) * c + 0.4978f) * c - 0.0003523f;
}

/// `mixing_opacity` is the normal table's share. The rest goes to the side that `iso_index` points to.
VNTL_KERNEL kernel_vantorel_film_profile(ReadImage2d source, WriteImage2d destination, ReadImage3d under,
                                         ReadImage3d normal, ReadImage3d over, float opacity, float iso_index,
                                         float mixing_opacity, Flag compression_enabled,
                                         float compression_impact, Flag compensate_paper) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 original = rgb_of(color);

  const float3 exposed =
      compression_enabled ? lerp(original, 0.9f * original + 0.1f, compression_impact) : original;
  const float3 pushed = iso_index <= 0.0f ? look_up(under, exposed) : look_up(over, exposed);
  float3 rgb = lerp(look_up(normal, exposed), pushed, 1.0f - mixing_opacity);

  if (compensate_paper) rgb = film_profile_paper_curve(rgb);
  rgb = lerp(rgb, original, 1.0f - opacity);
  if (compensate_paper) rgb = clamp_unit(rgb);
  if (compression_enabled) rgb = lerp(rgb, film_profile_expansion_curve(rgb), compression_impact);
  write_image(destination, make_float4(keep_finite(rgb), color.w), texel.gid);
}
