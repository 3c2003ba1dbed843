/*
 * Rebalances a picture by scaling its cone responses, with the gains taken from a white that the
 * two sliders move away from D65. With both sliders at 0 the gains come to 1, so that only
 * rounding and the final clamp touch the colour.
 */
#pragma once

#include "vantorel/gpu/kernels/sampling.h"

/// The cone response (CAT02) to a white moved from D65 along the daylight locus and across it.
VNTL_FUNC float3 white_balance_illuminant(float temperature, float tint) {
  // Positive temperatures assume a bluer white, and dividing by it warms the picture. At 1, x is
  // 0.26271 and the gains are about 1.10, 1.01 and 0.64.
  const float x = 0.31271f - temperature * (temperature < 0.0f ? 0.1f : 0.05f);
  // At x = 0.31271 and no tint this gives 0.32902, the y of D65. Positive tint assumes a greener
  // white and so pushes the picture towards magenta.
  const float y = 2.87f * x - 3.0f * x * x - 0.27509507f + tint * 0.05f;
  const float3x3 xyz_to_lms =
      make_float3x3(make_float3(0.7328f, 0.4296f, -0.1624f), make_float3(-0.7036f, 1.6975f, 0.0061f),
                    make_float3(0.0030f, 0.0136f, 0.9834f));
  return matrix3x3_mul(xyz_to_lms, make_float3(x / y, 1.0f, (1.0f - x - y) / y));
}

/// Von Kries adaptation from that white to D65, applied to the encoded values. Positive temperatures warm.
VNTL_FUNC float3 source_white_balance(float3 color, float temperature, float tint) {
  const float3x3 rgb_to_lms = make_float3x3(make_float3(0.390405f, 0.549941f, 0.00892632f),
                                            make_float3(0.0708416f, 0.963172f, 0.00135775f),
                                            make_float3(0.0231082f, 0.128021f, 0.936245f));
  const float3x3 lms_to_rgb = make_float3x3(make_float3(2.85847f, -1.62879f, -0.024891f),
                                            make_float3(-0.210182f, 1.1582f, 0.000324281f),
                                            make_float3(-0.041812f, -0.118169f, 1.06867f));
  const float3 d65 = make_float3(0.949237f, 1.03542f, 1.08728f);
  // `d65` must stay the response that `white_balance_illuminant` gives for zero sliders, or
  // neutral settings would tint the picture.
  const float3 balance = d65 / white_balance_illuminant(temperature, tint);
  return clamp_unit(matrix3x3_mul(lms_to_rgb, balance * matrix3x3_mul(rgb_to_lms, color)));
}

VNTL_KERNEL kernel_white_balance(ReadImage2d source, WriteImage2d destination, float temperature,
                                 float tint) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 balanced = source_white_balance(rgb_of(color), temperature, tint);
  write_image(destination, make_float4(balanced, color.w), texel.gid);
}
