#pragma once

#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// An S-curve through 0 that maps -1 and 1 to themselves. It is the logistic curve, written with `tanh`
/// because the exponential form cancels to a few digits when it is shallow.
VNTL_FUNC float normalized_sigmoid(float x, float steepness) {
  return tanh(0.5f * steepness * x) / tanh(0.5f * steepness);
}

/// Saturates for what the S-curve never reaches.
VNTL_FUNC float normalized_inverse_sigmoid(float x, float steepness) {
  const float limit = 1.0f - FLT_EPSILON;
  return 2.0f * atanh(clamp(x * tanh(0.5f * steepness), -limit, limit)) / steepness;
}

/// Steepens around 0 for a positive strength and flattens for a negative one.
VNTL_FUNC float source_boost_curve(float x, float strength) {
  if (fabs(strength) < 0.0001f) return x;
  return strength > 0.0f ? normalized_sigmoid(x, strength) : normalized_inverse_sigmoid(x, -strength);
}

VNTL_FUNC float3 boost_luma(float3 color, float midpoint, float strength) {
  const float3 offset = color - midpoint;
  return midpoint + make_float3(source_boost_curve(offset.x, strength),
                                source_boost_curve(offset.y, strength),
                                source_boost_curve(offset.z, strength));
}

/// Only the steepening curve is scaled to the range of chroma, so the two are not each other's inverse.
VNTL_FUNC float boost_chroma(float chroma, float strength) {
  const float scale = strength > 0.0f ? 2.0f : 1.0f;
  return source_boost_curve(chroma * scale, strength) / scale;
}

/// Works on U and V of analogue YUV.
VNTL_FUNC float3 boost_color(float3 color, float strength) {
  const float y = lum(color);
  const float u = boost_chroma(dot(color, make_float3(-0.14713f, -0.28886f, 0.436f)), strength);
  const float v = boost_chroma(dot(color, make_float3(0.615f, -0.51499f, -0.10001f)), strength);
  return make_float3(y + 1.13983f * v, y - 0.39465f * u - 0.58060f * v, y + 2.03211f * u);
}

/// `gain_color` is how far saturation follows the contrast; `exposure` is in stops.
VNTL_KERNEL kernel_vantorel_source_boost(ReadImage2d source, WriteImage2d destination, float exposure,
                                         float gain, float base_line_in, float gain_color, float color_boost,
                                         Flag developer_enabled) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);

  float3 rgb = rgb_of(color);
  if (developer_enabled) {
    const float full_strength = 5.0f;
    const float3 contrasted = clamp_unit(boost_luma(rgb, 0.5f - base_line_in, full_strength * gain));
    rgb = lerp(setlum(rgb, lum(contrasted)), contrasted, gain_color);
    rgb = boost_color(rgb, full_strength * color_boost + 0.00001f);
  }
  write_image(destination, make_float4(clamp_unit(rgb * exp2(exposure)), color.w), texel.gid);
}
