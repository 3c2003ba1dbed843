#pragma once

// The blend modes, on display-encoded colours.

#include "vantorel/gpu/kernels/common.h"

/// Luma, with the weights of Rec. 601.
VNTL_FUNC float lum(float3 color) { return dot(color, make_float3(0.299f, 0.587f, 0.114f)); }

/// Pulls a colour towards the grey of its luma until it is within 0 to 1. A grey has nowhere to go.
VNTL_FUNC float3 clipcolor(float3 color) {
  // Rounding leaves a grey's luma a few last places off its components, which must not count as colour.
  const float least_spread = 1e-6f;
  const float luma = lum(color);
  const float lowest = min_component(color);
  const float highest = max_component(color);
  if (highest - lowest <= least_spread * fabs(luma)) return color;
  if (lowest < 0.0f && luma > lowest) color = luma + (color - luma) * (luma / (luma - lowest));
  if (highest > 1.0f && highest > luma) color = luma + (color - luma) * ((1.0f - luma) / (highest - luma));
  return color;
}

VNTL_FUNC float3 setlum(float3 color, float luma) { return clipcolor(color + (luma - lum(color))); }

VNTL_FUNC float4 blend_normal(float4 base, float4 top) {
  const float alpha = top.w + base.w * (1.0f - top.w);
  const float3 color = rgb_of(top) * top.w + rgb_of(base) * (base.w * (1.0f - top.w));
  const float divisor = alpha > 0.0f ? alpha : alpha + 1.0f;
  return clamp_unit(make_float4(color / divisor, alpha));
}

VNTL_FUNC float blend_overlay_channel(float base, float base_alpha, float top, float top_alpha) {
  const float uncovered = top * (1.0f - base_alpha) + base * (1.0f - top_alpha);
  if (2.0f * base < base_alpha) return 2.0f * top * base + uncovered;
  return top_alpha * base_alpha - 2.0f * (base_alpha - base) * (top_alpha - top) + uncovered;
}

VNTL_FUNC float4 blend_by_mode(float4 base, float4 overlay, int mode, float opacity) {
  const float3 under = rgb_of(base);
  const float3 over = rgb_of(overlay);
  switch (mode) {
    case VNTL_Normal:
      return blend_normal(base, make_float4(over, opacity));
    case VNTL_Luminosity:
      return make_float4(lerp(under, setlum(under, lum(over)), opacity), base.w);
    case VNTL_Color:
      return make_float4(lerp(under, setlum(over, lum(under)), opacity), base.w);
    case VNTL_Mix:
      return lerp(base, overlay, opacity);
    case VNTL_Overlay:
      return make_float4(blend_overlay_channel(under.x, base.w, over.x, opacity),
                         blend_overlay_channel(under.y, base.w, over.y, opacity),
                         blend_overlay_channel(under.z, base.w, over.z, opacity), 1.0f);
    case VNTL_Min:
      return lerp(base, fmin(overlay, base), opacity);
    case VNTL_Max:
      return lerp(base, fmax(overlay, base), opacity);
    case VNTL_Add:
      return make_float4(clamp_unit(lerp(under, clamp_unit(under + over), opacity)), 1.0f);
    case VNTL_Subtract:
      return make_float4(clamp_unit(lerp(under, clamp_unit(under - over), opacity)), 1.0f);
    default:
      return make_float4(over, opacity);
  }
}

/// Blends by the weight's alpha, then fades the result in by the weight's colour. A plain opacity therefore
/// acts twice, and the sliders' response depends on that.
VNTL_FUNC float4 blend(float4 base, float4 overlay, int mode, float4 weight) {
  const float4 blended = blend_by_mode(base, overlay, mode, weight.w);
  return make_float4(lerp(rgb_of(base), rgb_of(blended), clamp_unit(rgb_of(weight))), blended.w);
}

VNTL_FUNC float4 blend(float4 base, float4 overlay, int mode, float opacity) {
  return blend(base, overlay, mode, make_float4(opacity));
}
