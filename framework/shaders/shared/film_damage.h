/*
 * Lays up to six damage patches over a picture, one after another. For each pixel a patch is
 * sampled through its geometry, masked by the overscan, tinted by its depth and then added to or
 * subtracted from the colour. The depth is the luma of the masked mark, and it sets both the tint
 * and the weight of the final mix, so black parts of a patch leave the picture as it is.
 */
#pragma once

#include "overscan_mask.h"
#include "vantorel/framework/shaders/shared/patch_params.h"
#include "vantorel/gpu/kernels/blend.h"

/// The patch's colour at a pixel of its own grid, after its flips, scale, rotation and warp; black outside.
VNTL_FUNC float4 affine_and_warp_2d_transform(ReadImage2d patch, VNTL_GLOBAL const patch_params_t* params,
                                              int2 at) {
  const int2 pixels = image_size(patch);
  if (params->flip_horizontal) at.x = pixels.x - 1 - at.x;
  if (params->flip_vertical) at.y = pixels.y - 1 - at.y;

  const float2 size = to_float2(pixels);
  const float2 scale = make_float2(params->scale[0], params->scale[1]);
  // The aspect is divided out of `v` before the rotation and multiplied back after it, so at an
  // angle of 0 it cancels. A scale of 2 then runs `x` from 0.25 to 0.75, which shows the middle
  // half of the patch at twice the size.
  const float aspect = size.x * scale.x / (size.y * scale.y);
  const float u = (float)at.x / size.x - 0.5f;
  const float v = ((float)at.y / size.y - 0.5f) / aspect;
  const float cosine = cos(params->angle);
  const float sine = sin(params->angle);

  // The warp works in a square whose y axis points up.
  const float x = 0.5f + (cosine * u + sine * v) / scale.x;
  const float y = 0.5f - (cosine * v - sine * u) / scale.y * aspect;
  // The nine values are stored column by column: with 1 at `m[0]`, `m[4]` and `m[8]` and 0
  // elsewhere, the depth is 1 and the point stays where it is.
  VNTL_GLOBAL const float* m = params->warp;
  const float depth = m[2] * x + m[5] * y + m[8];
  const float2 warped =
      make_float2((m[0] * x + m[3] * y + m[6]) / depth, 1.0f - (m[1] * x + m[4] * y + m[7]) / depth) * size;

  // Tested before the conversion, which a point on the warp's horizon would overflow.
  const bool inside = warped.x > -1.0f && warped.x < size.x && warped.y > -1.0f && warped.y < size.y;
  if (!inside) return make_float4(0.0f, 0.0f, 0.0f, 1.0f);
  return make_float4(rgb_of(read_image(patch, to_int2(warped))), read_image(patch, at).w);
}

/// Shallow damage reaches only the blue-sensitive top layer, so the fainter it is the less red and green it
/// has.
VNTL_FUNC float4 patch_tint(float4 mark, float depth, VNTL_GLOBAL const patch_params_t* params) {
  // The `fmax` keeps a negative opacity out of the square roots below. At a depth of 0.5 and an
  // opacity of 1, red is scaled by 0.25 and green by about 0.54; with `inverse` set they fall to
  // about 0.12 and 0.27.
  const float strength = fmax(params->opacity, 0.0f) * (params->inverse ? 0.99f * depth * depth : 1.0f);
  const float4 layers =
      make_float4(sqrt(strength) * depth * depth, sqrt(strength) * pow(depth, 0.9f), 1.0f, 1.0f);
  return lerp(mark, mark * layers, params->chromaticity);
}

VNTL_FUNC float4 patch_color_one(float4 color, Texel2d texel, ReadImage2d patch,
                                 VNTL_GLOBAL const patch_params_t* params, ReadImage2d mask) {
  // The transform divides by both scales, so this must come before it.
  if (params->scale[0] <= 0.0f || params->scale[1] <= 0.0f) return color;
  const float2 position = make_float2(params->position[0], params->position[1]) * to_float2(texel.size);
  const float2 extent = to_float2(image_size(patch)) * params->viewport_scale;
  const float2 distance = fabs(to_float2(texel.gid - to_int2(position - ceil(extent * 0.5f))));
  const float2 reach = ceil(extent * 2.0f);
  if (distance.x > reach.x || distance.y > reach.y) return color;

  // The offset from this corner may be negative or lie beyond the patch; the transform's own
  // bounds test turns such points black.
  const int2 corner = to_int2(position - to_float2(image_size(patch) / 2));
  float4 mark = affine_and_warp_2d_transform(patch, params, texel.gid - corner);
  if (has_overscan_mask(mask)) mark *= sampled_color(mask, texel.size, texel.gid);

  // Measured after the mask and before the tint, so the mask weakens the mark's weight but the
  // tint does not.
  const float depth = fmax(lum(rgb_of(mark)), 0.0f);
  mark = patch_tint(mark, depth, params);
  return lerp(color, clamp_unit(params->inverse ? color - mark : color + mark), depth * params->opacity);
}

// A kernel cannot take a list of images, so there is one for each number of patches.
#define VNTL_PATCH_ARGUMENTS(k) ReadImage2d patch##k, VNTL_GLOBAL const patch_params_t *params##k,
// Each step reads the `color` that the one before it left, so the order of the patches matters.
#define VNTL_PATCH_STEP(k) color = patch_color_one(color, texel, patch##k, params##k, damage_mask);
// The first patch is given an empty number, so its arguments are named `patch` and `params`, and
// the next `patch2` and `params2`.
#define VNTL_PATCHES_1(each) each()
#define VNTL_PATCHES_2(each) VNTL_PATCHES_1(each) each(2)
#define VNTL_PATCHES_3(each) VNTL_PATCHES_2(each) each(3)
#define VNTL_PATCHES_4(each) VNTL_PATCHES_3(each) each(4)
#define VNTL_PATCHES_5(each) VNTL_PATCHES_4(each) each(5)
#define VNTL_PATCHES_6(each) VNTL_PATCHES_5(each) each(6)
#define VNTL_PATCH_KERNEL(name, patches)                                    \
  VNTL_KERNEL name(ReadImage2d inTexture, WriteImage2d outTexture,          \
                   patches(VNTL_PATCH_ARGUMENTS) ReadImage2d damage_mask) { \
    const Texel2d texel = texel2d(image_size(outTexture));                  \
    if (!get_texel_boundary(texel)) return;                                 \
    float4 color = sampled_color(inTexture, texel.size, texel.gid);         \
    patches(VNTL_PATCH_STEP) write_image(outTexture, color, texel.gid);     \
  }
VNTL_PATCH_KERNEL(kernel_vantorel_patch01_overlay, VNTL_PATCHES_1)
VNTL_PATCH_KERNEL(kernel_vantorel_patch02_overlay, VNTL_PATCHES_2)
VNTL_PATCH_KERNEL(kernel_vantorel_patch03_overlay, VNTL_PATCHES_3)
VNTL_PATCH_KERNEL(kernel_vantorel_patch04_overlay, VNTL_PATCHES_4)
VNTL_PATCH_KERNEL(kernel_vantorel_patch05_overlay, VNTL_PATCHES_5)
VNTL_PATCH_KERNEL(kernel_vantorel_patch06_overlay, VNTL_PATCHES_6)
