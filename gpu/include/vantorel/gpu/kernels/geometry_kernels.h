/*
 * Crops, mirrors and turns pictures by copying whole texels without filtering. Each kernel starts
 * from a destination texel and works out which source texel belongs there, and positions outside
 * the source repeat its edge.
 */
#pragma once

#include "vantorel/gpu/kernels/common.h"

VNTL_KERNEL kernel_crop(ReadImage2d source, WriteImage2d destination, int origin_left, int origin_top) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  write_image(destination, read_image(source, texel.gid + make_int2(origin_left, origin_top)), texel.gid);
}

VNTL_KERNEL kernel_flip(ReadImage2d source, WriteImage2d destination, Flag horizon, Flag vertical) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const int2 mirrored = texel.size - texel.gid - 1;
  const int2 at = make_int2(horizon ? mirrored.x : texel.gid.x, vertical ? mirrored.y : texel.gid.y);
  write_image(destination, read_image(source, at), texel.gid);
}

/// `up` is a `Rotate90Mode`.
VNTL_KERNEL kernel_rotate90(ReadImage2d source, WriteImage2d destination, int up) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  // Taken from the destination, whose sides are the source's swapped. For a 6 x 4 source and a 4 x
  // 6 destination, texel (0, 0) reads (5, 0) with `up` 1, a counterclockwise turn, and (0, 3) with
  // `up` 2, a clockwise one.
  const int2 mirrored = texel.size - texel.gid - 1;
  int2 at = texel.gid;
  if (up == 1) at = make_int2(mirrored.y, texel.gid.x);
  if (up == 2) at = make_int2(texel.gid.y, mirrored.x);
  write_image(destination, read_image(source, at), texel.gid);
}
