#pragma once

// Maths that neither dialect has. Include it through "common.h".

/// Row by row, as `math::float3x3` is on the host.
typedef struct {
  float entries[9];
} float3x3;

typedef struct {
  float entries[16];
} float4x4;

VNTL_FUNC float2 make_float2(float value) { return make_float2(value, value); }
VNTL_FUNC float3 make_float3(float value) { return make_float3(value, value, value); }
VNTL_FUNC float4 make_float4(float value) { return make_float4(value, value, value, value); }
VNTL_FUNC float4 make_float4(float3 rgb, float alpha) { return make_float4(rgb.x, rgb.y, rgb.z, alpha); }
VNTL_FUNC float3 rgb_of(float4 color) { return make_float3(color.x, color.y, color.z); }
VNTL_FUNC float2 to_float2(int2 value) { return make_float2((float)value.x, (float)value.y); }
/// Cuts towards zero.
VNTL_FUNC int2 to_int2(float2 value) { return make_int2((int)value.x, (int)value.y); }

VNTL_FUNC float min_component(float3 v) { return fmin(v.x, fmin(v.y, v.z)); }
VNTL_FUNC float max_component(float3 v) { return fmax(v.x, fmax(v.y, v.z)); }

// OpenCL's `mix` is undefined for a weight outside 0 to 1, where `lerp` extrapolates.
// `clamp_unit` turns not-a-number into 0.
#define VNTL_COMPONENTWISE_MATHS(T)                               \
  VNTL_FUNC T lerp(T a, T b, float t) { return a + (b - a) * t; } \
  VNTL_FUNC T fracf(T v) { return v - floor(v); }                 \
  VNTL_FUNC T clamp_unit(T v) { return fmin(fmax(v, 0.0f), 1.0f); }
VNTL_COMPONENTWISE_MATHS(float)
VNTL_COMPONENTWISE_MATHS(float2)
VNTL_COMPONENTWISE_MATHS(float3)
VNTL_COMPONENTWISE_MATHS(float4)
#undef VNTL_COMPONENTWISE_MATHS

VNTL_FUNC float3 lerp(float3 a, float3 b, float3 t) { return a + (b - a) * t; }

/// Keeps a colour finite in a half-float texture.
VNTL_FUNC float4 clamp_half(float4 color) {
  const float largest_half = 65504.0f;
  return fmax(fmin(color, largest_half), -largest_half);
}

VNTL_FUNC float3x3 make_float3x3(float3 r0, float3 r1, float3 r2) {
  const float3x3 matrix = {{r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z}};
  return matrix;
}

VNTL_FUNC float3 matrix3x3_mul(float3x3 m, float3 v) {
  return make_float3(dot(make_float3(m.entries[0], m.entries[1], m.entries[2]), v),
                     dot(make_float3(m.entries[3], m.entries[4], m.entries[5]), v),
                     dot(make_float3(m.entries[6], m.entries[7], m.entries[8]), v));
}
