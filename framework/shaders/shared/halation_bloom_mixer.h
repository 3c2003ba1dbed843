#pragma once

#include "vantorel/gpu/kernels/sampling.h"

/// Joins the picture with its halation and the glow of its bloom. A mask mode shows that effect's light
/// alone.
VNTL_KERNEL kernel_halation_bloom_mixer(ReadImage2d source, WriteImage2d destination,
                                        ReadImage2d bloom_source, ReadImage2d halation_source,
                                        Flag bloom_enabled, Flag halation_enabled, Flag bloom_mask_mode,
                                        Flag halation_mask_mode) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  // The half floats hold infinity where the picture is beyond their range.
  const float4 halated =
      halation_enabled ? clamp_half(sampled_color(halation_source, texel.size, texel.gid)) : color;
  const float4 glow = bloom_enabled ? sampled_color(bloom_source, texel.size, texel.gid) : make_float4(0.0f);

  const bool shows_halation = halation_enabled && halation_mask_mode;
  const bool shows_bloom = bloom_enabled && bloom_mask_mode;
  float4 result = halated + glow;
  if (shows_halation) result = halated - color;
  if (shows_bloom) result = shows_halation ? fmax(result, glow) : glow;
  write_image(destination, make_float4(rgb_of(result), color.w), texel.gid);
}
