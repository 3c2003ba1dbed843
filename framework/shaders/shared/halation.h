#pragma once

// Light that passes through the emulsion, is reflected by the film's base and exposes the layers again from
// behind: the red one most, the green one less, the blue one not at all.

#include "overscan_mask.h"
#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"

/// White where the picture is dark enough for halation to show.
VNTL_KERNEL kernel_halation_mask(ReadImage2d source, WriteImage2d destination, float low, float high) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);

  // The two sliders can meet, which makes the slope a threshold.
  const float least_range = 1e-6f;
  const float start = clamp_unit(low);
  const float end = fabs(clamp_unit(high) - start) < least_range ? start + least_range : clamp_unit(high);
  write_image(destination, clamp_half(make_float4(1.0f - smooth_step(start, end, rgb_of(color)), color.w)),
              texel.gid);
}

/// The light that scatters.
VNTL_KERNEL kernel_halation_contrast(ReadImage2d source, WriteImage2d destination, float low, float high) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  write_image(destination, make_float4(smooth_step(low, 1.0f, rgb_of(color)), color.w), texel.gid);
}

/// What the spread light adds to a colour, kept on the red side of orange.
VNTL_FUNC float3 halation_local_glow(float3 color, float3 spread, float scattering) {
  float3 glow = clamp_unit(spread - color);
  glow.x = clamp_unit(fmax(1.2f * glow.x, glow.y));
  glow.y = fmin(0.892f * glow.x, glow.y);
  return clamp_unit(pow(glow, make_float3((1.87f - scattering / 1.8f) / 1.2f)));
}

/// A red veil over the brighter tones, from light that scatters far.
VNTL_FUNC float3 halation_global_glow(float3 color, float3 lit, float scattering, float scattering_amp) {
  const float3 positive = fmax(lit, 0.0f);
  const float3 veiled = clamp_unit(pow(positive, make_float3(0.2f * scattering_amp, 0.95f, 1.1f)));
  const float exposure = dot(color, make_float3(0.631f, 0.1845f, 0.1845f)) * scattering;
  return lerp(lit, veiled, exposure * pow(positive.x, 2.4f));
}

VNTL_KERNEL kernel_halation_layer(ReadImage2d source, WriteImage2d destination, ReadImage2d resampled,
                                  ReadImage2d halation, ReadImage2d halation_mask, Flag mask_mode,
                                  float impact, float threshold, float low, float high, float scattering,
                                  float scattering_amp, float defringe, float power,
                                  ReadImage2d overscan_mask) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 input = sampled_color(source, texel.size, texel.gid);
  const float3 color = rgb_of(input);
  const float3 spread = rgb_of(
      fmax(sampled_color(resampled, texel.size, texel.gid), sampled_color(halation, texel.size, texel.gid)));
  const float background = lum(rgb_of(sampled_color(halation_mask, texel.size, texel.gid)));

  const float3 lit = color + halation_local_glow(color, spread, scattering) * background;
  float3 added = clamp_unit(halation_global_glow(color, lit, scattering, scattering_amp) - color);
  added.y = lerp(0.732f * fmin(added.x, added.y), added.y, added.x);
  added = confine_to_mask(overscan_mask, texel, make_float3(0.0f), added);

  // Over a blue ground the red would come out magenta.
  if (defringe > 0.0f) added.z -= (color.z + added.z) * (defringe * added.x);

  const float3 result = mask_mode ? clamp_unit(added * impact) : color + added * impact;
  write_image(destination, make_float4(result, input.w), texel.gid);
}
