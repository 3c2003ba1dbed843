#pragma once

#include "vantorel/gpu/kernels/common.h"

VNTL_FUNC float transformation_inverse(float scale) { return scale > 0.0f ? 1.0f / scale : 100000.0f; }

/// Moves the picture by minus `x` and `y`, then turns and scales it about its centre. Around it is black.
VNTL_KERNEL kernel_transformation(ReadImage2d source, WriteImage2d destination, float scale_x, float scale_y,
                                  float x, float y, float angle) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;

  const float2 size = to_float2(texel.size);
  const float2 inverse = make_float2(transformation_inverse(scale_x), transformation_inverse(scale_y));
  const float aspect = (size.x * inverse.y) / (size.y * inverse.x);
  const float2 moved = get_texel_coords(texel) + make_float2(x, y) - 0.5f;
  const float2 turned = make_float2(cos(angle) * moved.x + sin(angle) * moved.y / aspect,
                                    cos(angle) * moved.y - sin(angle) * moved.x * aspect);
  const float2 position = turned * inverse + 0.5f;

  // A position counts as the pixel that it gives when it is cut towards zero. The far edge itself is
  // inside, or a picture that is not moved at all would lose its last row and column.
  const float2 pixel = position * size;
  const float2 edge = size + 0.01f;
  const bool inside = pixel.x > -1.0f && pixel.x < edge.x && pixel.y > -1.0f && pixel.y < edge.y;
  write_image(destination, inside ? read_image(source, position) : make_float4(0.0f, 0.0f, 0.0f, 1.0f),
              texel.gid);
}
