#pragma once

// Light from the rim of a highlight that the lens and the emulsion spread into its surroundings.

#include "overscan_mask.h"
#include "vantorel/gpu/kernels/blend.h"

/// The emission is kept in half floats.
VNTL_FUNC void bloom_write(WriteImage2d destination, float3 color, float alpha, Texel2d texel) {
  write_image(destination, clamp_half(make_float4(color, alpha)), texel.gid);
}

VNTL_KERNEL kernel_glowUpperThreshold(ReadImage2d source, WriteImage2d destination, float upper,
                                      float falloff) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  bloom_write(destination, rgb_of(color) * (lum(rgb_of(color)) >= upper ? 1.0f : 1.0f - falloff), color.w,
              texel);
}

VNTL_KERNEL kernel_glowReveresedEdges(ReadImage2d source, WriteImage2d destination, Flag is_inverse) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  bloom_write(destination, is_inverse ? 1.0f - rgb_of(color) : rgb_of(color), color.w, texel);
}

/// `level` is in stops.
VNTL_KERNEL kernel_glowBrightness(ReadImage2d blured, WriteImage2d destination, float level) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(blured, texel.size, texel.gid);
  bloom_write(destination, rgb_of(color) * exp2(level), color.w, texel);
}

/// A light blooms only as far as its wider surroundings are dark.
VNTL_KERNEL kernel_glowBlendInverseMask(ReadImage2d blured, WriteImage2d destination, ReadImage2d inverse) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(blured, texel.size, texel.gid);
  const float darkness = lum(clamp_unit(rgb_of(sampled_color(inverse, texel.size, texel.gid))));
  bloom_write(destination, rgb_of(color) * darkness, color.w, texel);
}

/// Keeps the light that lies on an edge.
VNTL_KERNEL kernel_glowMaskBlender(ReadImage2d blured, WriteImage2d destination, ReadImage2d mask) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(blured, texel.size, texel.gid);
  const float4 edges = sampled_color(mask, texel.size, texel.gid);
  bloom_write(destination, rgb_of(color) * fmax(edges.x, edges.y), color.w, texel);
}

/// Adds the glow to the picture, sparing its lights; with `mode` it gives the added light alone.
VNTL_KERNEL kernel_glowBlender(ReadImage2d blured, WriteImage2d destination, ReadImage2d source,
                               ReadImage2d mask, Flag mode, float lights_mask_level, float impact,
                               float saturation, ReadImage2d overscan_mask) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float room = clamp_unit(1.0f - lights_mask_level * sqrt(sqrt(fmax(lum(rgb_of(color)), 0.0f))));

  // The emission in `mask` could only raise a glow that is below 0, and such a glow adds nothing.
  const float3 glow = confine_to_mask(overscan_mask, texel, make_float3(0.0f),
                                      rgb_of(sampled_color(blured, texel.size, texel.gid)));
  float3 added = clamp_unit(glow * (room * impact));
  added = lerp(make_float3(lum(added)), added, saturation);
  write_image(destination, make_float4(mode ? added : rgb_of(color) + added, color.w), texel.gid);
}
