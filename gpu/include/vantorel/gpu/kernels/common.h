#pragma once

// What every kernel builds on. Kernels are written once, in what OpenCL C 1.2 and CUDA C++ have in common:
//
// - Build vectors with `make_float3(...)` and the like. Of the swizzles use only .x, .y, .z and .w.
// - Call maths by OpenCL's names (`clamp`, `pow`, `dot`, ...); the CUDA dialect supplies them for vectors.
// - Give every literal its `f`, and never compare vectors.
// - Begin kernels with VNTL_KERNEL and functions with VNTL_FUNC. Qualify buffers with VNTL_GLOBAL and tables
//   with VNTL_CONSTANT. Take a `bool` argument as `Flag`.
// - All device headers end up in one program, so name what is a kernel's own after that kernel.
//
// A dialect supplies those macros, the image types, `global_id`, `image_size` (`image_width` in 1-D,
// `image_size3d` in 3-D), `write_image` and `read_image`. An integer position reads the nearest texel,
// clamped to the edge; a float position runs from 0 to 1, is filtered linearly and is mirrored beyond the
// edge.

#ifdef VNTL_DIALECT_OPENCL
#include "vantorel/gpu/kernels/opencl/opencl.h"
#else
#include "vantorel/gpu/kernels/cuda/cuda.h"
#endif

#include "vantorel/gpu/kernels/cmath.h"
#include "vantorel/gpu/kernels/types.h"

/// A work item's position, and the size of the image that it works on.
typedef struct {
  int gid;
  int size;
} Texel1d;

typedef struct {
  int2 gid;
  int2 size;
} Texel2d;

typedef struct {
  int3 gid;
  int3 size;
} Texel3d;

/// A launch's blocks have several rows even over a 1-D image; all but the first lie beyond its end.
VNTL_FUNC Texel1d texel1d(int size) {
  const Texel1d texel = {global_id(0) + global_id(1) * size, size};
  return texel;
}

VNTL_FUNC Texel2d texel2d(int2 size) {
  const Texel2d texel = {make_int2(global_id(0), global_id(1)), size};
  return texel;
}

VNTL_FUNC Texel3d texel3d(int3 size) {
  const Texel3d texel = {make_int3(global_id(0), global_id(1), global_id(2)), size};
  return texel;
}

/// False for the work items by which a launch overhangs its image.
VNTL_FUNC bool get_texel_boundary(Texel1d texel) { return texel.gid < texel.size; }

VNTL_FUNC bool get_texel_boundary(Texel2d texel) {
  return texel.gid.x < texel.size.x && texel.gid.y < texel.size.y;
}

VNTL_FUNC bool get_texel_boundary(Texel3d texel) {
  return texel.gid.x < texel.size.x && texel.gid.y < texel.size.y && texel.gid.z < texel.size.z;
}

/// 0 at the first texel and 1 at the last; 0 where there is only one.
VNTL_FUNC float unit_position(int gid, int size) { return (float)gid / (float)max(size - 1, 1); }

VNTL_FUNC float get_texel_coords(Texel1d texel) { return unit_position(texel.gid, texel.size); }

VNTL_FUNC float2 get_texel_coords(Texel2d texel) {
  return make_float2(unit_position(texel.gid.x, texel.size.x), unit_position(texel.gid.y, texel.size.y));
}

VNTL_FUNC float3 get_texel_coords(Texel3d texel) {
  return make_float3(unit_position(texel.gid.x, texel.size.x), unit_position(texel.gid.y, texel.size.y),
                     unit_position(texel.gid.z, texel.size.z));
}

/// Reads a 1-D image as one curve for each colour channel.
VNTL_FUNC float4 read_image(ReadImage1d curves, float4 color) {
  return make_float4(read_image(curves, color.x).x, read_image(curves, color.y).y,
                     read_image(curves, color.z).z, color.w);
}

VNTL_FUNC float4 read_image(ReadImage3d table, float4 color) { return read_image(table, rgb_of(color)); }
