#pragma once

// The noise of both grain models, and the way it is laid over the picture.

#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"

/// One round of a one-at-a-time hash.
VNTL_FUNC uint hash(uint x) {
  x += x << 10;
  x ^= x >> 6;
  x += x << 3;
  x ^= x >> 11;
  return x + (x << 15);
}

/// From 0 up to 1, by using a hash of the components' bits as the fraction of a float between 1 and 2.
VNTL_FUNC float random(float4 v) {
  const uint bits = hash(as_uint(v.x) ^ hash(as_uint(v.y)) ^ hash(as_uint(v.z)) ^ hash(as_uint(v.w)));
  return as_float((bits & 0x007fffffu) | 0x3f800000u) - 1.0f;
}

VNTL_FUNC float4 grad4(float j, float4 ip) {
  const float3 p = floor(fracf(rgb_of(ip) * j) * 7.0f) * ip.z - 1.0f;
  return make_float4(p, 1.5f - (fabs(p.x) + fabs(p.y) + fabs(p.z)));
}

/// A random vector for each time and position, unrelated to those of its neighbours.
VNTL_FUNC float4 snoise(float timer, float4 v) {
  const float r = random(v);
  return grad4(0.5f, make_float4(random(r + v * ((timer - r) * timer))));
}

/// Four random values from -1 to 1. They are the low digits of a sine, and so differ from device to device.
VNTL_FUNC float4 rnm(float2 at, float timer) {
  const float n = sin(dot(at + timer, make_float2(12.9898f, 78.233f))) * 43758.5453f;
  return fracf(make_float4(1.0f, 1.2154f, 1.3453f, 1.3647f) * n) * 2.0f - 1.0f;
}

VNTL_FUNC float fade(float t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); }

/// What one corner of a lattice cell adds at `offset` from it, given the corner's hash `corner_hash`.
VNTL_FUNC float pnoise_corner(float corner_hash, float2 offset, float layer, float timer) {
  const float3 gradient = rgb_of(rnm(make_float2(corner_hash, layer), timer)) * 4.0f - 1.0f;
  return gradient.x * offset.x + gradient.y * offset.y;
}

/// The hashes of the four corners of the lattice cell around `p`, in the order of the cell's x, then its y.
/// Every layer at that point and time shares them.
VNTL_FUNC float4 pnoise_corner_hashes(float2 p, float timer, float unit) {
  const float2 cell = floor(p) * unit + unit / 2.0f;
  return make_float4(rnm(cell, timer).w, rnm(cell + make_float2(unit, 0.0f), timer).w,
                     rnm(cell + make_float2(0.0f, unit), timer).w, rnm(cell + unit, timer).w);
}

/// Gradient noise at `within` its cell, in one whole-numbered layer of a lattice whose cells are `unit` apart
/// in the hash. Within such a layer the corners of the next have no weight, which spares a third of the
/// sines.
VNTL_FUNC float pnoise_layer(float4 corner_hashes, float2 within, int layer, float timer, float unit) {
  const float z = (float)layer * unit + unit / 2.0f;
  const float2 right = make_float2(1.0f, 0.0f);
  const float2 up = make_float2(0.0f, 1.0f);
  const float lower = lerp(pnoise_corner(corner_hashes.x, within, z, timer),
                           pnoise_corner(corner_hashes.y, within - right, z, timer), fade(within.x));
  const float upper = lerp(pnoise_corner(corner_hashes.z, within - up, z, timer),
                           pnoise_corner(corner_hashes.w, within - 1.0f, z, timer), fade(within.x));
  return lerp(lower, upper, fade(within.y));
}

VNTL_FUNC float pnoise3D(float2 p, int layer, float timer, float unit) {
  return pnoise_layer(pnoise_corner_hashes(p, timer, unit), fracf(p), layer, timer, unit);
}

/// Turns a position from 0 to 1 about the centre of a picture of `size`, which hides the lattice's axes.
VNTL_FUNC float2 coord_rot(float2 at, float angle, float2 size) {
  const float aspect = size.x / size.y;
  const float x = (2.0f * at.x - 1.0f) * aspect;
  const float y = 2.0f * at.y - 1.0f;
  return make_float2((x * cos(angle) - y * sin(angle)) / aspect, y * cos(angle) + x * sin(angle)) * 0.5f +
         0.5f;
}

/// The angles, in radians, by which the three dye layers are turned against each other.
VNTL_FUNC float3 grain_layer_angles(void) { return make_float3(1.425f, 3.892f, 5.835f); }

VNTL_FUNC float blendOverlay(float base, float top) {
  return clamp_unit(base <= 0.5f ? 2.0f * base * top : 1.0f - 2.0f * (1.0f - base) * (1.0f - top));
}

VNTL_FUNC float3 blendOverlay(float3 base, float3 top) {
  return make_float3(blendOverlay(base.x, top.x), blendOverlay(base.y, top.y), blendOverlay(base.z, top.z));
}

/// Lays grain, for which 0.5 is neutral, over a colour. `strength` is for shadows, midtones and highlights.
/// Overlaying leaves black and white alone, so shadows are lifted and highlights lowered first.
VNTL_FUNC float4 apply_grain(float4 color, float3 grain, float3 strength) {
  const float zone_width = 0.2f;
  const float luma = luma_709(rgb_of(color));
  float3 rgb = rgb_of(color);
  rgb = lerp(rgb, blendOverlay(pow(fmax(rgb, 0.0f), make_float3(0.8f)), grain),
             2.0f * strength.x * bell_weight(luma, 0.0f, zone_width));
  rgb = lerp(rgb, blendOverlay(rgb, grain), strength.y * bell_weight(luma, 0.5f, zone_width));
  rgb = lerp(rgb, blendOverlay(rgb - 0.2f, grain), 2.0f * strength.z * bell_weight(luma, 1.0f, zone_width));
  return blend_normal(color, make_float4(rgb, 0.5f));
}
