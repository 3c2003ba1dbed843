/*
 * Takes encoded colours to linear light, then to XYZ relative to the white point and through a
 * cube-root curve, and `lab_to_rgb` undoes these steps in reverse order. The constants come in
 * pairs, so a change to one direction needs its match in the other.
 */
#pragma once

// CIE L*a*b* under D65, from and to sRGB-encoded colours.

#include "vantorel/gpu/kernels/common.h"

VNTL_FUNC float3 lab_white() { return make_float3(95.047f, 100.0f, 108.883f); }

VNTL_FUNC float lab_decode_srgb(float c) {
  return c > 0.04045f ? pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f;
}

// Negative light takes the straight branch, which keeps it away from `pow`.
VNTL_FUNC float lab_encode_srgb(float c) {
  return c > 0.0031308f ? 1.055f * pow(c, 1.0f / 2.4f) - 0.055f : 12.92f * c;
}

/// A cube root with a straight toe.
VNTL_FUNC float lab_curve(float t) { return t > 0.008856f ? cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

VNTL_FUNC float lab_inverse_curve(float f) {
  // Testing the cube applies the forward curve's own threshold, so a value returns through the
  // branch it came by.
  const float cube = f * f * f;
  return cube > 0.008856f ? cube : (f - 16.0f / 116.0f) / 7.787f;
}

VNTL_FUNC float3 rgb_to_lab(float3 rgb) {
  // The rows add up to about the white point, so white gives ratios near 1 and a lightness of 100.
  const float3x3 to_xyz = {{41.24f, 35.76f, 18.05f, 21.26f, 71.52f, 7.22f, 1.93f, 11.92f, 95.05f}};
  const float3 light = make_float3(lab_decode_srgb(rgb.x), lab_decode_srgb(rgb.y), lab_decode_srgb(rgb.z));
  const float3 xyz = matrix3x3_mul(to_xyz, light) / lab_white();
  const float3 f = make_float3(lab_curve(xyz.x), lab_curve(xyz.y), lab_curve(xyz.z));
  return make_float3(116.0f * f.y - 16.0f, 500.0f * (f.x - f.y), 200.0f * (f.y - f.z));
}

/// Clips to 0 to 1.
VNTL_FUNC float3 lab_to_rgb(float3 lab) {
  const float3x3 from_xyz = {
      {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f, 0.0415f, 0.0557f, -0.2040f, 1.0570f}};
  const float fy = (lab.x + 16.0f) / 116.0f;
  const float3 xyz = make_float3(lab_inverse_curve(fy + lab.y / 500.0f), lab_inverse_curve(fy),
                                 lab_inverse_curve(fy - lab.z / 200.0f));
  // XYZ runs to about 100 here, while this matrix expects about 1.
  const float3 light = matrix3x3_mul(from_xyz, xyz * lab_white() / 100.0f);
  return clamp_unit(
      make_float3(lab_encode_srgb(light.x), lab_encode_srgb(light.y), lab_encode_srgb(light.z)));
}
