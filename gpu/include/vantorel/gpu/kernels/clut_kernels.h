/*
 * Fills lookup tables from their own texel positions and converts tables between three layouts: a
 * row of curves, a square picture of tiles and a cube. A conversion reads an identity image in the
 * output's layout, looks each of its colours up in the source table and stores the result, so one
 * `clut_lookup` for each source layout serves every output. In the tiled layout a table of level n
 * is n * n * n texels wide and holds n * n tiles, with red and green inside a tile and blue
 * counting the tiles row by row.
 */
#pragma once

// Identity tables, and conversions between the layouts of lookup tables.

#include "vantorel/gpu/kernels/common.h"

/// `compression` is a gain and an offset.
VNTL_FUNC float3 compress(float3 rgb, float2 compression) { return rgb * compression.x + compression.y; }

VNTL_KERNEL kernel_make1DLut(WriteImage1d table, float2 compression) {
  const Texel1d texel = texel1d(image_width(table));
  if (!get_texel_boundary(texel)) return;
  // The one coordinate goes into all three channels, so the row starts as three equal curves.
  const float3 color = make_float3(get_texel_coords(texel));
  write_image(table, make_float4(compress(color, compression), 1.0f), texel.gid);
}

VNTL_KERNEL kernel_make2DLut(WriteImage2d table, float2 compression, uint level) {
  const Texel2d texel = texel2d(image_size(table));
  if (!get_texel_boundary(texel)) return;
  // Level 8 gives tiles of 64 x 64 texels in 8 rows of 8. Texel (70, 3) is then at (6, 3) in tile
  // (1, 0), whose blue step is 1; tile (0, 1) has blue step 8.
  const int edge = (int)(level * level);
  const int2 tile = texel.gid / edge;
  const int2 within = texel.gid - tile * edge;
  const float3 steps = make_float3((float)within.x, (float)within.y, (float)(tile.x + (int)level * tile.y));
  write_image(table, make_float4(compress(steps / (float)edge, compression), 1.0f), texel.gid);
}

VNTL_KERNEL kernel_make3DLut(WriteImage3d table, float2 compression) {
  const Texel3d texel = texel3d(image_size3d(table));
  if (!get_texel_boundary(texel)) return;
  write_image(table, make_float4(compress(get_texel_coords(texel), compression), 1.0f), texel.gid);
}

/// Red and green span the tile from the centre of its first texel to the centre of its last.
VNTL_FUNC float4 clut_read_tile(ReadImage2d table, int level, int tile, float4 color) {
  // In a table 512 wide at level 8, red from 0 to 1 runs from texel position 0.5 to 63.5 of its
  // tile, so the linear filter never mixes in a neighbouring tile. The width serves both axes, so
  // the table must be square.
  const float texel = 1.0f / (float)image_size(table).x;
  const float2 origin = to_float2(make_int2(tile % level, tile / level)) / (float)level + 0.5f * texel;
  return read_image(table, origin + make_float2(color.x, color.y) * (1.0f / (float)level - texel));
}

VNTL_FUNC float4 clut_lookup(ReadImage2d table, float4 color) {
  // The cast cuts towards zero, so without `round` a cube root a hair below 8 would give level 7.
  const int level = (int)round(cbrt((float)image_size(table).x));
  // The filter cannot blend along blue, whose neighbours lie in separate tiles, so two tiles are
  // read and mixed. At level 8, blue 0.5 gives 31.5, half of tile 31 and half of tile 32. At blue
  // 1 both reads take tile 63, so none goes past the last.
  const float blue = color.z * (float)(level * level - 1);
  return lerp(clut_read_tile(table, level, (int)floor(blue), color),
              clut_read_tile(table, level, (int)ceil(blue), color), fracf(blue));
}

// Curves and cubes are read without a half-texel correction, which is part of the look.
VNTL_FUNC float4 clut_lookup(ReadImage1d table, float4 color) { return read_image(table, color); }
VNTL_FUNC float4 clut_lookup(ReadImage3d table, float4 color) { return read_image(table, color); }

// `from` and `to` are pasted onto the type names, and `size_of` must fit the output's layout. The
// identity image should have the output's size: integer reads clamp, so a smaller one would repeat
// its last entries.
#define VNTL_CLUT_KERNEL(name, from, to, size_of)                                          \
  VNTL_KERNEL name(ReadImage##to identity, WriteImage##to output, ReadImage##from table) { \
    const Texel##to entry = texel##to(size_of(output));                                    \
    if (!get_texel_boundary(entry)) return;                                                \
    const float4 color = clut_lookup(table, read_image(identity, entry.gid));              \
    write_image(output, make_float4(rgb_of(color), 1.0f), entry.gid);                      \
  }
// `table` is read at float positions, so its size may differ from the output's.
VNTL_CLUT_KERNEL(kernel_resample1DLut_to_1DLut, 1d, 1d, image_width)
VNTL_CLUT_KERNEL(kernel_convert1DLut_to_2DLut, 1d, 2d, image_size)
VNTL_CLUT_KERNEL(kernel_convert1DLut_to_3DLut, 1d, 3d, image_size3d)
VNTL_CLUT_KERNEL(kernel_convert2DLut_to_1DLut, 2d, 1d, image_width)
VNTL_CLUT_KERNEL(kernel_resample2DLut_to_2DLut, 2d, 2d, image_size)
VNTL_CLUT_KERNEL(kernel_convert2DLut_to_3DLut, 2d, 3d, image_size3d)
VNTL_CLUT_KERNEL(kernel_convert3DLut_to_1DLut, 3d, 1d, image_width)
VNTL_CLUT_KERNEL(kernel_convert3DLut_to_2DLut, 3d, 2d, image_size)
VNTL_CLUT_KERNEL(kernel_resample3DLut_to_3DLut, 3d, 3d, image_size3d)
#undef VNTL_CLUT_KERNEL

/// Packs a cube into a buffer. The fourth channel, where there is room for one, is 1.
VNTL_KERNEL kernel_copy_3DLut(ReadImage3d table, VNTL_GLOBAL float* buffer, uint channels) {
  const Texel3d texel = texel3d(image_size3d(table));
  if (!get_texel_boundary(texel)) return;
  const float4 color = read_image(table, texel.gid);
  const float values[4] = {color.x, color.y, color.z, 1.0f};
  // Red runs fastest, then green, then blue. In a cube of edge 33, texel (1, 2, 3) is entry 1 + 33
  // * (2 + 33 * 3) = 3334, which starts at float 13336 with four channels.
  const int entry = texel.gid.x + texel.size.x * (texel.gid.y + texel.size.y * texel.gid.z);
  // `channels` is also the stride, so beyond four the extra floats of an entry stay unwritten.
  for (int i = 0; i < min((int)channels, 4); ++i) buffer[entry * (int)channels + i] = values[i];
}
