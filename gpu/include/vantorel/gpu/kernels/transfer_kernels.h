/*
 * Copies pictures between linear buffers and textures, one texel per work-item, with channels
 * either as floats or as bytes. All four kernels find their pixel through `transfer_index`, so
 * both directions agree on row order and padding. Byte channels are scaled between 0 to 255 in the
 * buffer and 0 to 1 in the texture.
 */
#pragma once

// Between a buffer of interleaved RGBA rows and a texture. With negative `row_bytes` the buffer begins with
// the texture's last row.

#include "vantorel/gpu/kernels/common.h"

/// The index of a texel's red channel in a buffer of channels that are `channel_bytes` wide.
VNTL_FUNC size_t transfer_index(Texel2d texel, int row_bytes, int channel_bytes) {
  const int row = row_bytes < 0 ? texel.size.y - 1 - texel.gid.y : texel.gid.y;
  // The sign only tells the row order, so the stride is the absolute value, counted in channels
  // and including any padding. It must be a multiple of `channel_bytes`. With floats, two rows and
  // `row_bytes` of -64, texel (1, 0) has row 1 and length 16, hence index 16 + 4 = 20.
  const int row_length = max(row_bytes, -row_bytes) / channel_bytes;
  // Widened before multiplying, so that a large buffer's index does not overflow an `int`.
  return (size_t)row * (size_t)row_length + (size_t)texel.gid.x * 4;
}

VNTL_KERNEL kernel_buffer_to_texture(VNTL_GLOBAL const float* p_Input, WriteImage2d destination,
                                     int row_bytes) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  // The 4 is the size of a float in bytes and must match the pointer's type, as the index counts
  // whole channels.
  VNTL_GLOBAL const float* pixel = p_Input + transfer_index(texel, row_bytes, 4);
  write_image(destination, make_float4(pixel[0], pixel[1], pixel[2], pixel[3]), texel.gid);
}

VNTL_KERNEL kernel_rgba8b_to_texture(VNTL_GLOBAL const uchar* p_Input, WriteImage2d destination,
                                     int row_bytes) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  VNTL_GLOBAL const uchar* pixel = p_Input + transfer_index(texel, row_bytes, 1);
  const float4 codes = make_float4((float)pixel[0], (float)pixel[1], (float)pixel[2], (float)pixel[3]);
  write_image(destination, codes * (1.0f / 255.0f), texel.gid);
}

VNTL_KERNEL kernel_texture_to_buffer(ReadImage2d source, VNTL_GLOBAL float* p_Output, int row_bytes) {
  const Texel2d texel = texel2d(image_size(source));
  if (!get_texel_boundary(texel)) return;
  const float4 color = read_image(source, texel.gid);
  VNTL_GLOBAL float* pixel = p_Output + transfer_index(texel, row_bytes, 4);
  pixel[0] = color.x;
  pixel[1] = color.y;
  pixel[2] = color.z;
  pixel[3] = color.w;
}

VNTL_KERNEL kernel_texture_to_rgba8b(ReadImage2d source, VNTL_GLOBAL uchar* p_Output, int row_bytes) {
  const Texel2d texel = texel2d(image_size(source));
  if (!get_texel_boundary(texel)) return;
  // Clamped before scaling, because converting a float beyond the range of `uchar` has no portable
  // result: 1.2 would become 306.
  const float4 codes = clamp_unit(read_image(source, texel.gid)) * 255.0f;
  VNTL_GLOBAL uchar* pixel = p_Output + transfer_index(texel, row_bytes, 1);
  pixel[0] = (uchar)codes.x;
  pixel[1] = (uchar)codes.y;
  pixel[2] = (uchar)codes.z;
  pixel[3] = (uchar)codes.w;
}
