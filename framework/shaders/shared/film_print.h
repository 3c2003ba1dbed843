#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// The curve gain * v^power + offset.
typedef struct {
  float gain;
  float power;
  float offset;
} PrintCurve;

/// One curve for each stop of exposure from -3 to 3: the contrast model and the normal one on print film,
/// then the same two over the full range.
// clang-format off
VNTL_CONSTANT PrintCurve film_print_curves[7][4] = {
    {{0.6838f, 3.058f, 0.02276f},  {0.9647f, 2.609f, 0.02078f},    {0.6503f, 2.619f, 0.0f}, {0.9832f, 2.505f, 0.0f}},
    {{0.8579f, 2.281f, 0.02686f},  {0.9676f, 2.007f, 0.01665f},    {0.8853f, 2.148f, 0.0f}, {0.9814f, 1.934f, 0.0f}},
    {{0.9322f, 1.593f, 0.02472f},  {0.9751f, 1.532f, 0.01114f},    {0.9461f, 1.489f, 0.0f}, {0.9838f, 1.489f, 0.0f}},
    {{0.9869f, 1.0f, 0.004725f},   {1.0f, 1.0f, 0.0f},             {1.0f, 1.0f, 0.0f},      {1.0f, 1.0f, 0.0f}},
    {{1.027f, 0.6384f, -0.03297f}, {0.9958f, 0.7448f, -0.002207f}, {0.999f, 0.6845f, 0.0f}, {0.9939f, 0.7486f, 0.0f}},
    {{1.066f, 0.4477f, -0.07084f}, {1.024f, 0.485f, -0.03509f},    {1.004f, 0.5129f, 0.0f}, {0.9923f, 0.5206f, 0.0f}},
    {{1.22f, 0.2479f, -0.2258f},   {1.169f, 0.2702f, -0.174f},     {1.012f, 0.3574f, 0.0f}, {1.008f, 0.365f, 0.0f}},
};
// clang-format on

VNTL_FUNC float3 film_print_at_stop(float3 color, float stop, int column) {
  const PrintCurve curve = film_print_curves[(int)stop + 3][column];
  return curve.gain * pow(color, make_float3(curve.power)) + curve.offset;
}

/// Film breath can carry the exposure beyond the last curve, which then holds.
VNTL_FUNC float3 film_print_exposure(float3 color, float exposure, bool on_film, int model) {
  const int column = (on_film ? 0 : 2) + (model == VNTL_ContrastPrintModel ? 0 : 1);
  const float stops = clamp(exposure, -3.0f, 3.0f);
  const float3 exposed = lerp(film_print_at_stop(color, floor(stops), column),
                              film_print_at_stop(color, ceil(stops), column), fracf(stops));
  // Print film reaches neither black nor white.
  return on_film ? exposed * (1.0f - 0.11403f) + 0.0516f : exposed;
}

/// More contrast steepens about the middle and eases off towards the ends; less lifts the shadows.
VNTL_FUNC float film_print_contrast(float value, float contrast, float density) {
  if (contrast < 0.0f) {
    const float lifted = (pow(value, 1.0f / density) - contrast) / (1.0f - 2.0f * contrast);
    return clamp_unit(lerp(value, lifted, -contrast));
  }
  const float steep = (value - 0.5f) * (2.0f * contrast + 1.0f) + 0.5f;
  return clamp_unit(lerp(value, steep, pow(steep < 0.5f ? value : 1.0f - value, 1.0f / density)));
}

/// Darkens the weaker channels, the more so the purer the colour.
VNTL_FUNC float3 film_print_color_density(float3 color, float density) {
  const float strongest = max_component(color);
  return clamp_unit(color - (strongest - color) * ((strongest - lum(color)) * density));
}

/// Turns an identity table into the table of a print. The two may be the same image.
VNTL_KERNEL kernel_film_print_lut(ReadImage3d identity, WriteImage3d table, float effective_exposure,
                                  Flag print_film_emulation, float effective_contrast, float print_density,
                                  float color_density, int model) {
  const Texel3d texel = texel3d(image_size3d(table));
  if (!get_texel_boundary(texel)) return;
  const float3 color = rgb_of(read_image(identity, texel.gid));

  const float3 exposed =
      clamp_unit(film_print_exposure(color, effective_exposure, print_film_emulation, model));
  const float3 graded = make_float3(film_print_contrast(exposed.x, effective_contrast, print_density),
                                    film_print_contrast(exposed.y, effective_contrast, print_density),
                                    film_print_contrast(exposed.z, effective_contrast, print_density));
  write_image(table, make_float4(film_print_color_density(graded, color_density), 1.0f), texel.gid);
}

VNTL_KERNEL kernel_film_print(ReadImage2d source, WriteImage2d destination, ReadImage3d DLut, float opacity) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  const float3 printed = lerp(look_up(DLut, rgb_of(color)), rgb_of(color), 1.0f - opacity);
  write_image(destination, make_float4(printed, color.w), texel.gid);
}
