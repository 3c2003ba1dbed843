/*
 * Spells the shared kernels' vocabulary in OpenCL C: macros stand for qualifiers and image types,
 * and small functions build vectors and access images. The type of the coordinate decides how an
 * image is read. Integers fetch one texel, while floats give a filtered colour at a normalized
 * position.
 */
#pragma once

// The OpenCL C dialect. Include it through "common.h", which says what a dialect supplies.

#pragma OPENCL EXTENSION cl_khr_3d_image_writes : enable

#define VNTL_KERNEL __kernel void
// C has no overloading of its own. This attribute lets the versions of `read_image` and
// `write_image` share a name, so each of them must carry it.
#define VNTL_FUNC static inline __attribute__((overloadable))
#define VNTL_GLOBAL __global
#define VNTL_CONSTANT __constant

// Macros, because not every compiler keeps an access qualifier in a typedef.
#define ReadImage1d __read_only image1d_t
#define ReadImage2d __read_only image2d_t
#define ReadImage3d __read_only image3d_t
#define WriteImage1d __write_only image1d_t
#define WriteImage2d __write_only image2d_t
#define WriteImage3d __write_only image3d_t

/// OpenCL C has no `bool` kernel parameters.
typedef uint Flag;

// Mirrored repeat is defined only for normalized coordinates. A position of 1.25 reads as 0.75.
__constant sampler_t linear_normalized_sampler =
    CLK_NORMALIZED_COORDS_TRUE | CLK_ADDRESS_MIRRORED_REPEAT | CLK_FILTER_LINEAR;
// Integer coordinates require a sampler that is unnormalized and nearest. An index past an edge
// reads the edge texel, so -1 gives texel 0 and an interpolation's taps need no bounds checks.
__constant sampler_t nearest_sampler =
    CLK_NORMALIZED_COORDS_FALSE | CLK_ADDRESS_CLAMP_TO_EDGE | CLK_FILTER_NEAREST;

VNTL_FUNC float2 make_float2(float x, float y) { return (float2)(x, y); }
VNTL_FUNC float3 make_float3(float x, float y, float z) { return (float3)(x, y, z); }
VNTL_FUNC float4 make_float4(float x, float y, float z, float w) { return (float4)(x, y, z, w); }
VNTL_FUNC int2 make_int2(int x, int y) { return (int2)(x, y); }
VNTL_FUNC int3 make_int3(int x, int y, int z) { return (int3)(x, y, z); }

VNTL_FUNC int global_id(int axis) { return (int)get_global_id(axis); }

// Macros, because OpenCL C 1.2 cannot overload on an access qualifier.
#define image_width(image) get_image_width(image)
#define image_size(image) make_int2(get_image_width(image), get_image_height(image))
#define image_size3d(image) make_int3(get_image_width(image), get_image_height(image), get_image_depth(image))

VNTL_FUNC float4 read_image(ReadImage1d image, int at) { return read_imagef(image, nearest_sampler, at); }
VNTL_FUNC float4 read_image(ReadImage2d image, int2 at) { return read_imagef(image, nearest_sampler, at); }
VNTL_FUNC float4 read_image(ReadImage3d image, int3 at) {
  return read_imagef(image, nearest_sampler, (int4)(at, 0));
}

VNTL_FUNC float4 read_image(ReadImage1d image, float at) {
  return read_imagef(image, linear_normalized_sampler, at);
}
VNTL_FUNC float4 read_image(ReadImage2d image, float2 at) {
  return read_imagef(image, linear_normalized_sampler, at);
}
VNTL_FUNC float4 read_image(ReadImage3d image, float3 at) {
  return read_imagef(image, linear_normalized_sampler, (float4)(at, 0.0f));
}

// No sampler clamps a write, and one outside the image is undefined, so `at` must already lie
// inside.
VNTL_FUNC void write_image(WriteImage1d image, float4 color, int at) { write_imagef(image, at, color); }
VNTL_FUNC void write_image(WriteImage2d image, float4 color, int2 at) { write_imagef(image, at, color); }
VNTL_FUNC void write_image(WriteImage3d image, float4 color, int3 at) {
  write_imagef(image, (int4)(at, 0), color);
}
