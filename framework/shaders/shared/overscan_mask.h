#pragma once

#include "vantorel/gpu/kernels/sampling.h"

/// A kernel must be given some texture, so one that is a single texel wide or high stands for no mask.
VNTL_FUNC bool has_overscan_mask(ReadImage2d mask) {
  const int2 size = image_size(mask);
  return size.x > 1 && size.y > 1;
}

/// The changed colour where the mask is white or absent, and the original where it is black.
VNTL_FUNC float3 confine_to_mask(ReadImage2d mask, Texel2d texel, float3 original, float3 changed) {
  if (!has_overscan_mask(mask)) return changed;
  return lerp(original, changed, rgb_of(sampled_color(mask, texel.size, texel.gid)));
}
