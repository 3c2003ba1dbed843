/*
 * Puts each pixel through log and gamma curves, channel by channel, and then through a 3D table,
 * with `direction` choosing which way both steps work. Curves and table have separate switches,
 * and the table reads whatever the curves left. `impact` then fades the result in over the source,
 * while alpha passes through untouched.
 */
#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/sampling.h"

VNTL_FUNC float stream_gamma_forward(float x, VNTL_GammaParameters p) {
  if (x < p.lin_side_break) return x * p.lin_side_coeff;
  // The `fmax` keeps `pow` from a negative base, which could otherwise arrive here when the break
  // lies below zero.
  return p.lin_side_slope * pow(fmax(x, 0.0f), p.base) - p.lin_side_offset;
}

VNTL_FUNC float stream_gamma_inverse(float x, VNTL_GammaParameters p) {
  if (x < p.gamma_side_break) return x / p.lin_side_coeff;
  return pow(fmax((x + p.lin_side_offset) / p.lin_side_slope, 0.0f), 1.0f / p.base);
}

VNTL_FUNC float stream_log_forward(float x, VNTL_LogParameters p) {
  if (x < p.log_side_break) return (x - p.linear_offset) / p.linear_slope;
  // Raises the base to a power by way of base 2, as b^y = 2^(y * log2 b); a `log2_base` of 1 means
  // base 2.
  const float power = exp2((x - p.log_side_offset) * p.log2_base / p.log_side_slope);
  return (power - p.lin_side_offset) / p.lin_side_slope;
}

VNTL_FUNC float stream_log_inverse(float x, VNTL_LogParameters p) {
  if (x < p.lin_side_break) return p.linear_slope * x + p.linear_offset;
  // The floor keeps `log2` from zero and negative values, so `stops` never falls below -126.
  const float stops = log2(fmax(FLT_MIN, x * p.lin_side_slope + p.lin_side_offset));
  return stops * (p.log_side_slope / p.log2_base) + p.log_side_offset;
}

VNTL_FUNC float transform_extended(float x, VNTL_GammaParameters gamma_params, VNTL_LogParameters log_params,
                                   int direction) {
  // The inverse runs the curves in the opposite order, since the last one applied must be undone
  // first. Any direction other than `VNTL_Forward` counts as inverse.
  if (direction == VNTL_Forward) {
    if (log_params.enabled) x = stream_log_forward(x, log_params);
    if (gamma_params.enabled) x = stream_gamma_forward(x, gamma_params);
  } else {
    if (gamma_params.enabled) x = stream_gamma_inverse(x, gamma_params);
    if (log_params.enabled) x = stream_log_inverse(x, log_params);
  }
  return keep_finite(x);
}

/// Stretches the linear toe of ACEScct about its upper end, so that one black level lands on another.
VNTL_FUNC float3 stream_move_black(float3 color, float from, float to) {
  const float toe_end = 0.155251141552511f;
  // `from` lands on `to`, while `toe_end` stays put, so the curve has no step there and values
  // above come through unchanged. Moving 0.093874 to 0.0729055 stretches the toe by about 1.34,
  // which takes 0.12 to about 0.108.
  const float3 toe = (fmin(color, toe_end) - from) * ((toe_end - to) / (toe_end - from)) + to;
  return toe + fmax(color - toe_end, 0.0f);
}

VNTL_FUNC float3 stream_look_up(ReadImage3d table, float3 color, int direction, bool compress_shadows) {
  const float acescct_black = 0.0729055341958355f;
  const float table_black = 0.093874f;
  if (direction == VNTL_Forward) {
    // The forward tables span a little more than the working range.
    const float lowest = -0.01f;
    const float highest = 1.009f;
    // Maps -0.01 to 0 and 1.009 to 1, so an input of 0 is read at about 0.0098 and not at the
    // table's edge.
    const float3 encoded = look_up(table, (color - lowest) / (highest - lowest));
    return compress_shadows ? stream_move_black(encoded, table_black, acescct_black) : encoded;
  }
  // The black level is moved before the look-up here and after it in the forward direction,
  // because the ACEScct side is the table's input here and its output there.
  return look_up(table, compress_shadows ? stream_move_black(color, acescct_black, table_black) : color);
}

/// Applies a space's curves and then its table. The matrices travel with the space but are never applied.
VNTL_KERNEL kernel_stream_transform_ext(ReadImage2d source, WriteImage2d destination,
                                        ReadImage3d transform_lut, VNTL_GammaParameters gamma_params,
                                        VNTL_LogParameters log_params, float4x4 cs_forward_matrix,
                                        float4x4 cs_inverse_matrix, int direction, Flag transform_lut_enabled,
                                        Flag transform_function_enabled, Flag acescct_shadows_compression,
                                        float impact) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);

  float3 rgb = rgb_of(color);
  if (transform_function_enabled) {
    rgb = make_float3(transform_extended(rgb.x, gamma_params, log_params, direction),
                      transform_extended(rgb.y, gamma_params, log_params, direction),
                      transform_extended(rgb.z, gamma_params, log_params, direction));
  }
  if (transform_lut_enabled) rgb = stream_look_up(transform_lut, rgb, direction, acescct_shadows_compression);
  // Only the source side of the mix is clamped: an `impact` of 0 gives the source cut to 0 to 1,
  // and an `impact` of 1 gives `rgb` as it is.
  write_image(destination, make_float4(lerp(clamp_unit(rgb_of(color)), rgb, impact), color.w), texel.gid);
}
