#pragma once

#include "vantorel/gpu/kernels/common.h"

/// Reads the picture scaled and turned about its centre, and then shifted by fractions of its size. Where
/// that uncovers a border, the picture stays as it was. The two images have one size and must not be the
/// same.
VNTL_KERNEL kernel_gate_weave(ReadImage2d source, WriteImage2d destination, float scale, float translate_x,
                              float translate_y, float angle) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;

  // The aspect enters only with the sine, so that at rest no rounding pushes the first row off the picture.
  const float2 size = to_float2(texel.size);
  const float aspect = size.x / size.y;
  const float2 offset = (to_float2(texel.gid) / size - 0.5f) * scale;
  const float2 turned = offset * cos(angle) + make_float2(offset.y / aspect, -offset.x * aspect) * sin(angle);
  const float2 at = turned + make_float2(translate_x, translate_y) + 0.5f;

  const bool covered = at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
  write_image(destination, covered ? read_image(source, at) : read_image(source, texel.gid), texel.gid);
}
