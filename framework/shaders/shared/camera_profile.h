/*
 * Replaces each pixel's colour with what a three-dimensional table gives for it, and passes the
 * sampled alpha through without looking it up.
 */
#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/sampling.h"

VNTL_KERNEL kernel_vantorel_camera_profile(ReadImage2d source, WriteImage2d destination,
                                           ReadImage3d camera_lut) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);
  write_image(destination, make_float4(look_up(camera_lut, rgb_of(color)), color.w), texel.gid);
}
