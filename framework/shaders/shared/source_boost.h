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

/// Below this strength a curve is left out, so that a slider at 0 changes nothing.
VNTL_FUNC bool bends(float steepness) { return fabs(steepness) >= 0.0001f; }

/// Steepens the luma about the midpoint 0.5 + `base_line`.
VNTL_FUNC float boost_luma(float x, float base_line, float steepness) {
  const float midpoint = 0.5f + base_line;
  const float offset = x - midpoint;
  return (bends(steepness) ? normalized_sigmoid(offset, steepness) : offset) + midpoint;
}

/// Flattens the luma about the same midpoint, with the inverse curve.
VNTL_FUNC float un_boost_luma(float x, float base_line, float steepness) {
  const float midpoint = 0.5f + base_line;
  const float offset = x - midpoint;
  return (bends(steepness) ? normalized_inverse_sigmoid(offset, steepness) : offset) + midpoint;
}

/// Chroma spans about half the range of luma, so the steepening curve is laid over it doubled.
VNTL_FUNC float boost_color(float x, float steepness) {
  return bends(steepness) ? normalized_sigmoid(2.0f * x, steepness) / 2.0f : x;
}

/// Not the inverse of `boost_color`: the flattening curve takes chroma as it is.
VNTL_FUNC float un_boost_color(float x, float steepness) {
  return bends(steepness) ? normalized_inverse_sigmoid(x, steepness) : x;
}

VNTL_FUNC float3 contrast_luma(float3 color, float base_line, float steepness) {
  if (steepness >= 0.0f) {
    return make_float3(boost_luma(color.x, base_line, steepness), boost_luma(color.y, base_line, steepness),
                       boost_luma(color.z, base_line, steepness));
  }
  return make_float3(un_boost_luma(color.x, base_line, -steepness),
                     un_boost_luma(color.y, base_line, -steepness),
                     un_boost_luma(color.z, base_line, -steepness));
}

VNTL_FUNC float shape_chroma(float chroma, float steepness) {
  return steepness >= 0.0f ? boost_color(chroma, steepness) : un_boost_color(chroma, -steepness);
}

/// Works on U and V of analogue YUV.
VNTL_FUNC float3 boost_yuv_chroma(float3 color, float steepness) {
  const float y = lum(color);
  const float u = shape_chroma(dot(color, make_float3(-0.14713f, -0.28886f, 0.436f)), steepness);
  const float v = shape_chroma(dot(color, make_float3(0.615f, -0.51499f, -0.10001f)), steepness);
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
    // Raising the midpoint slider lowers the centre of the curve, which lightens the middle tones.
    const float3 contrasted = clamp_unit(contrast_luma(rgb, -base_line_in, full_strength * gain));
    rgb = lerp(setlum(rgb, lum(contrasted)), contrasted, gain_color);
    rgb = boost_yuv_chroma(rgb, full_strength * color_boost + 0.00001f);
  }
  write_image(destination, make_float4(clamp_unit(rgb * exp2(exposure)), color.w), texel.gid);
}
