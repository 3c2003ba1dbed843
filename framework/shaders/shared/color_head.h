/*
 * Adds a colour offset made from three filter settings, then shifts the temperature of three bands
 * of luma. After each of these steps the lightness is pulled back towards that of the incoming
 * pixel, which is measured once before anything changes. The overscan mask and the opacity come
 * last, and both work against that same incoming colour.
 */
#pragma once

#include "overscan_mask.h"
#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/lab.h"
#include "white_balance.h"

/// A positive setting adds the light that its filter, given as an 8-bit sRGB colour, would absorb.
VNTL_FUNC float3 color_head_offset(float yellow, float magenta, float cyan) {
  const float3 yellow_filter = make_float3(249.0f, 227.0f, 28.0f) / 255.0f;
  const float3 magenta_filter = make_float3(227.0f, 24.0f, 227.0f) / 255.0f;
  const float3 cyan_filter = make_float3(29.0f, 203.0f, 234.0f) / 255.0f;
  // A yellow of 1 alone adds about 0.008 red, 0.037 green and 0.297 blue, and a negative one takes
  // as much away.
  return ((1.0f - cyan_filter) * cyan + (1.0f - magenta_filter) * magenta + (1.0f - yellow_filter) * yellow) /
         3.0f;
}

/// Moves the colour's L* by `amount` towards `lightness`.
VNTL_FUNC float3 color_head_expose(float3 color, float lightness, float amount, float compensation) {
  float3 lab = rgb_to_lab(color);
  lab.x = lerp(lab.x, lightness, amount);
  // A `compensation` of 0 gives the colour back as it came, whatever `amount` is.
  return lerp(color, lab_to_rgb(lab), compensation);
}

/// Three changes of temperature, each weighted by a band of luma.
VNTL_FUNC float3 color_head_tone(float3 color, float shadows, float midtones, float highlights) {
  const float luma = luma_709(color);
  float3 toned = color;
  // Each band starts from `color`, not from `toned`, so temperature shifts do not compound where
  // the bells overlap; there the later band covers part of the earlier one.
  toned = clamp_unit(lerp(toned, source_white_balance(color, midtones, 0.0f), bell_weight(luma, 0.5f, 0.2f)));
  toned =
      clamp_unit(lerp(toned, source_white_balance(color, shadows, 0.0f), bell_weight(luma, -0.05f, 0.3f)));
  return clamp_unit(
      lerp(toned, source_white_balance(color, highlights, 0.0f), bell_weight(luma, 1.0f, 0.2f)));
}

VNTL_FUNC float3 color_head_blend(float3 base, float3 top, int mode, float opacity) {
  return rgb_of(blend(make_float4(base, 1.0f), make_float4(top, 1.0f), mode, opacity));
}

VNTL_KERNEL kernel_color_head(ReadImage2d source, WriteImage2d destination, ReadImage2d overscan_mask,
                              float yellow, float magenta, float cyan, float compensation,
                              float preserve_exposure, float shadows_tone, float midtones_tone,
                              float highlights_tone, float opacity, int blending) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 original = rgb_of(color);
  const float lightness = rgb_to_lab(original).x;

  float3 rgb = original + color_head_offset(yellow, magenta, cyan);
  rgb = color_head_expose(rgb, lightness, preserve_exposure, compensation);
  // This blend is at full strength because `opacity` is applied once, at the end.
  rgb = color_head_blend(original, rgb, blending, 1.0f);

  rgb = color_head_tone(rgb, shadows_tone, midtones_tone, highlights_tone);
  rgb = color_head_expose(rgb, lightness, preserve_exposure, compensation);

  rgb = confine_to_mask(overscan_mask, texel, original, rgb);
  rgb = color_head_blend(original, rgb, blending, opacity);
  write_image(destination, make_float4(keep_finite(rgb), color.w), texel.gid);
}
