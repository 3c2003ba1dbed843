#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/lab.h"
#include "vantorel/gpu/kernels/morph_kernels.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Hue is a fraction of a turn from red.
VNTL_FUNC float3 rgb2hsv(float3 c) {
  const float tiny = 1e-10f;
  const float4 p =
      c.y >= c.z ? make_float4(c.y, c.z, 0.0f, -1.0f / 3.0f) : make_float4(c.z, c.y, -1.0f, 2.0f / 3.0f);
  const float4 q = c.x >= p.x ? make_float4(c.x, p.y, p.z, p.x) : make_float4(p.x, p.y, p.w, c.x);
  const float chroma = q.x - fmin(q.w, q.y);
  return make_float3(fabs(q.z + (q.w - q.y) / (6.0f * chroma + tiny)), chroma / (q.x + tiny), q.x);
}

/// What a pixel would be without its fringe: grey, except that reds and skin tones keep a red of their own.
VNTL_FUNC float3 ca_reduction_color(float3 color, float3 hsv) {
  const float3 red = make_float3(1.0f, 1.0f - hsv.y, 1.0f - hsv.y) * hsv.z;
  return lerp(red, make_float3(lum(color)), clamp_unit(4.0f * hsv.x));
}

/// How much of a pixel's fringe colour goes: less the further its hue lies from red, and none off the mask.
VNTL_FUNC float ca_reduction_impact(float mask, float hue, float ca_reduction) {
  return mask * clamp_unit(2.0f * ca_reduction * clamp_unit(1.0f - 0.7f * hue * hue * hue));
}

/// Turns an edge map into a mask of fringes: colour on edges that lie next to, but not in, a highlight.
VNTL_KERNEL kernel_ca_reduction_overlay(ReadImage2d source, WriteImage2d destination, ReadImage2d ca_path,
                                        ReadImage2d ca_highlights, float ca_reduction, float ca_details) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float4 edges = sampled_color(ca_path, texel.size, texel.gid);
  const float light = lum(rgb_of(sampled_color(ca_highlights, texel.size, texel.gid)));

  const float bright = smooth_step(0.5f, 1.0f, light);
  const float near_highlight = bright * (1.0f - (bright - smooth_step(0.0f, 0.2f, 1.0f - light)));
  const float on_edge = smooth_step(0.2f, 1.0f, edges.x + edges.y + edges.z);

  const float3 hsv = rgb2hsv(rgb_of(color));
  const float3 fringe = (rgb_of(color) - ca_reduction_color(rgb_of(color), hsv)) *
                        ca_reduction_impact(near_highlight * on_edge, hsv.x, ca_reduction);
  write_image(destination, make_float4(smooth_step(0.0f, 1.0f, fringe * (ca_details * 8.0f)), color.w),
              texel.gid);
}

/// Gives a fringe the chroma of its neighbourhood and leaves its lightness alone.
VNTL_KERNEL kernel_ca_reduction(ReadImage2d source, WriteImage2d destination, ReadImage2d ca_path,
                                ReadImage2d average_text) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 mask = rgb_of(sampled_color(ca_path, texel.size, texel.gid));
  const float weight = smooth_step(0.5f, 1.0f, dot(mask, make_float3(1.1f, 0.8f, 1.1f)));

  const float3 own = rgb_to_lab(rgb_of(color));
  float3 mixed = own;
  if (weight > 0.0f)
    mixed = lerp(own, rgb_to_lab(rgb_of(sampled_color(average_text, texel.size, texel.gid))), weight);
  write_image(destination, make_float4(lab_to_rgb(make_float3(own.x, mixed.y, mixed.z)), color.w), texel.gid);
}

/// Whether the chroma average is worked out at a texel: where the mask of what lies near a fringe has colour.
/// The mask is a dilation, so none of its channels is below 0.
VNTL_FUNC bool ca_reduction_near_fringe(ReadImage2d near, int2 gid) {
  const float4 mask = read_image(near, gid);
  return fmax(fmax(mask.x, mask.y), mask.z) > 0.0f;
}

/// The picture in L*a*b*, with its alpha, so that the chroma average converts each texel once.
VNTL_KERNEL kernel_ca_reduction_lab(ReadImage2d source, WriteImage2d destination, ReadImage2d near) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel) || !ca_reduction_near_fringe(near, texel.gid)) return;
  const float4 color = read_image(source, texel.gid);
  write_image(destination, make_float4(rgb_to_lab(rgb_of(color)), color.w), texel.gid);
}

/// L*, a*, b* and alpha of a window's centre, with the mean a* and b* of its 2 `size` + 1 texels along
/// `step`. Windows are placed as those of the morphology kernels are.
VNTL_FUNC float4 ca_reduction_chroma_mean(ReadImage2d lab, Texel2d texel, int size, int2 step) {
  const int2 centre = morph_centre(image_size(lab), texel);
  const float4 own = read_image(lab, centre);
  float2 sum = make_float2(0.0f, 0.0f);
  for (int i = -size; i <= size; ++i) {
    const float4 tap = read_image(lab, centre + step * i);
    sum += make_float2(tap.y, tap.z);
  }
  const float2 mean = sum / (float)(2 * size + 1);
  return make_float4(own.x, mean.x, mean.y, own.w);
}

/// The average along rows, kept in L*a*b*. It goes through a colour first, which clips the mean into range
/// just as a picture between the two passes would.
VNTL_KERNEL kernel_ca_reduction_chroma_rows(ReadImage2d lab, WriteImage2d destination, ReadImage2d near,
                                            int size) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel) || !ca_reduction_near_fringe(near, texel.gid)) return;
  const float4 mean = ca_reduction_chroma_mean(lab, texel, size, make_int2(1, 0));
  write_image(destination, make_float4(rgb_to_lab(lab_to_rgb(make_float3(mean.x, mean.y, mean.z))), mean.w),
              texel.gid);
}

/// The average along columns, back as a colour.
VNTL_KERNEL kernel_ca_reduction_chroma_columns(ReadImage2d lab, WriteImage2d destination, ReadImage2d near,
                                               int size) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel) || !ca_reduction_near_fringe(near, texel.gid)) return;
  const float4 mean = ca_reduction_chroma_mean(lab, texel, size, make_int2(0, 1));
  write_image(destination, make_float4(lab_to_rgb(make_float3(mean.x, mean.y, mean.z)), mean.w), texel.gid);
}
