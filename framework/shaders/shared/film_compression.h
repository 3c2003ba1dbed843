#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Selects the highlights by a bell curve that peaks beyond white. A higher threshold widens it.
VNTL_FUNC float film_compression_mask(float3 color, float threshold) {
  const float darkness = luma_709(clamp_unit(1.0f - color));
  const float reach = threshold * threshold;
  return smooth_step(0.0f, 1.0f, bell_weight(1.0f - 1.5f * darkness * darkness, 1.6f - reach, 0.4f + reach));
}

/// Pushes the highlights through a power curve towards a white point. The result is opaque.
VNTL_KERNEL kernel_vantorel_film_compression(ReadImage2d source, WriteImage2d destination,
                                             float highlights_tone, float highlights_threshold,
                                             float white_point, float preserve_saturation) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 rgb = rgb_of(color);

  const float3 curved = pow(clamp_unit(rgb), make_float3(1.0f + 3.5f * highlights_tone));
  const float4 shoulder = make_float4(clamp_unit(curved / (white_point == 0.0f ? 1e-6f : white_point)), 1.0f);
  const float luma = luma_709(rgb);
  const float3 highlights = lerp(rgb_of(blend(color, shoulder, VNTL_Luminosity, luma)),
                                 rgb_of(blend(color, shoulder, VNTL_Normal, luma)), preserve_saturation);

  const float3 compressed = lerp(rgb, highlights, film_compression_mask(rgb, highlights_threshold));
  write_image(destination, make_float4(keep_finite(compressed), 1.0f), texel.gid);
}
