/*
 * Each work-item fills one destination texel, after leaving early if it lies outside the
 * destination. The pass copies texels unchanged when the sizes agree; the kernels stamped out by
 * the macro always interpolate.
 */
#pragma once

#include "vantorel/gpu/kernels/sampling.h"

VNTL_KERNEL kernel_vantorel_pass(ReadImage2d source, WriteImage2d destination) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  write_image(destination, sampled_color(source, texel.size, texel.gid), texel.gid);
}

/* Equal sizes still blend, as `sample_point` moves back by 0.1: texel 5 becomes 4.9, nine tenths
   texel 5 and one tenth texel 4. */
#define VNTL_RESAMPLE_KERNEL(name, interpolate)                                   \
  VNTL_KERNEL name(ReadImage2d source, WriteImage2d destination) {                \
    const Texel2d texel = texel2d(image_size(destination));                       \
    if (!get_texel_boundary(texel)) return;                                       \
    const float2 at = source_position(image_size(source), texel.size, texel.gid); \
    write_image(destination, interpolate(source, at.x, at.y), texel.gid);         \
  }
VNTL_RESAMPLE_KERNEL(kernel_bilinear, tex2D_bilinear)
VNTL_RESAMPLE_KERNEL(kernel_bicubic, tex2D_bicubic)
VNTL_RESAMPLE_KERNEL(kernel_smooth_bicubic, tex2D_smooth_bicubic)
VNTL_RESAMPLE_KERNEL(kernel_box_average, tex2D_box_average)
#undef VNTL_RESAMPLE_KERNEL
