/*
 * Loads, filters and stores texels for kernels, hiding whether an image holds full or half floats.
 * Integer reads clamp to the edge and go through the surface, and the float reads that filter by
 * hand are built on them. Full-float 2-D and 3-D images leave filtering to the texture unit.
 * Writes do not clamp, so a kernel must first drop the work items that lie outside the image.
 */
#pragma once

// Image access in the CUDA dialect. Texels are read through the surface, which unlike the texture cache is
// coherent for a kernel that runs in place. Surfaces are addressed in bytes along x.

#include "vantorel/gpu/kernels/cuda/textures.h"

// The read and write names are one type, so a single overload of `image_size` or `read_image`
// serves both.
typedef nvcc::texture1d ReadImage1d, WriteImage1d;
typedef nvcc::texture2d ReadImage2d, WriteImage2d;
typedef nvcc::texture3d ReadImage3d, WriteImage3d;

namespace images {

// Sixteen bytes for a full-float texel and eight for a half-float one: column 10 starts at byte
// 160 or 80. The wrong stride would address other texels.
constexpr int float_texel_bytes = sizeof(float4);
constexpr int half_texel_bytes = sizeof(ushort4);

VNTL_FUNC float from_half(unsigned short bits) { return __half2float(__ushort_as_half(bits)); }
// Rounds to nearest. Values beyond the range of a half become infinity, which `clamp_half`
// prevents when it is applied before the write.
VNTL_FUNC unsigned short to_half(float value) { return __half_as_ushort(__float2half_rn(value)); }

VNTL_FUNC float4 from_half(ushort4 v) {
  return make_float4(from_half(v.x), from_half(v.y), from_half(v.z), from_half(v.w));
}
VNTL_FUNC ushort4 to_half(float4 v) {
  return make_ushort4(to_half(v.x), to_half(v.y), to_half(v.z), to_half(v.w));
}

/// The two texels that a linear read mixes along one axis, for textures that the hardware cannot filter.
struct Span {
  // Can be -1, and the texel after it can be `size`; the integer reads clamp both.
  int first;
  float weight;  ///< Of the texel after `first`.
};

VNTL_FUNC Span mirrored_span(float at, int size) {
  // Subtracting the nearest even number and dropping the sign folds any position into 0 to 1: 1.25
  // becomes -0.75 and then 0.75, and -0.25 becomes 0.25. Taking off half a texel puts texel
  // centres on whole numbers, so 0.5 over 4 texels gives 1.5, an equal mix of texels 1 and 2.
  const float position = fabsf(at - 2.0f * rintf(0.5f * at)) * (float)size - 0.5f;
  const float first = floorf(position);
  return {(int)first, position - first};
}

VNTL_FUNC float4 mix(float4 a, float4 b, Span span) { return a + (b - a) * span.weight; }

}  // namespace images

VNTL_FUNC int image_width(const nvcc::texture1d& image) { return (int)image.width_; }
VNTL_FUNC int2 image_size(const nvcc::texture2d& image) {
  return make_int2((int)image.width_, (int)image.height_);
}
VNTL_FUNC int3 image_size3d(const nvcc::texture3d& image) {
  return make_int3((int)image.width_, (int)image.height_, (int)image.depth_);
}

// A 1-D texture is an array of one row.
VNTL_FUNC float4 read_image(const nvcc::texture1d& image, int at) {
  // The 1-D record has no `half_` flag, so its texels are four full floats.
  return surf2Dread<float4>(image.surface_, clamp(at, 0, image_width(image) - 1) * images::float_texel_bytes,
                            0);
}

VNTL_FUNC float4 read_image(const nvcc::texture2d& image, int2 at) {
  // Windows that cross the border, as in `kernel_dilate`, depend on this clamp to repeat the edge
  // texel.
  at = clamp(at, make_int2(0, 0), image_size(image) - 1);
  if (image.half_)
    return images::from_half(surf2Dread<ushort4>(image.surface_, at.x * images::half_texel_bytes, at.y));
  return surf2Dread<float4>(image.surface_, at.x * images::float_texel_bytes, at.y);
}

VNTL_FUNC float4 read_image(const nvcc::texture3d& image, int3 at) {
  at = clamp(at, make_int3(0, 0, 0), image_size3d(image) - 1);
  if (image.half_) {
    return images::from_half(
        surf3Dread<ushort4>(image.surface_, at.x * images::half_texel_bytes, at.y, at.z));
  }
  return surf3Dread<float4>(image.surface_, at.x * images::float_texel_bytes, at.y, at.z);
}

VNTL_FUNC float4 read_image(const nvcc::texture1d& image, float at) {
  const images::Span x = images::mirrored_span(at, image_width(image));
  return images::mix(read_image(image, x.first), read_image(image, x.first + 1), x);
}

VNTL_FUNC float4 read_image(const nvcc::texture2d& image, float2 at) {
  // The texture unit would see a half-float image as integers, and blending the bits of halves
  // does not blend their values. Such images are therefore converted texel by texel and mixed
  // afterwards.
  if (!image.half_) return tex2D<float4>(image.texture_normalized_, at.x, at.y);
  const images::Span x = images::mirrored_span(at.x, (int)image.width_);
  const images::Span y = images::mirrored_span(at.y, (int)image.height_);
  const auto row = [&](int j) {
    return images::mix(read_image(image, make_int2(x.first, j)), read_image(image, make_int2(x.first + 1, j)),
                       x);
  };
  // Four texel reads in all: two along x for each of two rows, then a mix along y.
  return images::mix(row(y.first), row(y.first + 1), y);
}

VNTL_FUNC float4 read_image(const nvcc::texture3d& image, float3 at) {
  if (!image.half_) return tex3D<float4>(image.texture_, at.x, at.y, at.z);
  const images::Span x = images::mirrored_span(at.x, (int)image.width_);
  const images::Span y = images::mirrored_span(at.y, (int)image.height_);
  const images::Span z = images::mirrored_span(at.z, (int)image.depth_);
  const auto row = [&](int j, int k) {
    return images::mix(read_image(image, make_int3(x.first, j, k)),
                       read_image(image, make_int3(x.first + 1, j, k)), x);
  };
  // Each slice mixes two rows along y, and the last step mixes two slices along z, which makes
  // eight texel reads.
  const auto slice = [&](int k) { return images::mix(row(y.first, k), row(y.first + 1, k), y); };
  return images::mix(slice(z.first), slice(z.first + 1), z);
}

VNTL_FUNC void write_image(const nvcc::texture1d& image, float4 color, int at) {
  surf2Dwrite(color, image.surface_, at * images::float_texel_bytes, 0);
}

VNTL_FUNC void write_image(const nvcc::texture2d& image, float4 color, int2 at) {
  // A surface write stores raw bytes without converting them, so the value must already have the
  // image's texel type.
  if (image.half_) {
    surf2Dwrite(images::to_half(color), image.surface_, at.x * images::half_texel_bytes, at.y);
  } else {
    surf2Dwrite(color, image.surface_, at.x * images::float_texel_bytes, at.y);
  }
}

VNTL_FUNC void write_image(const nvcc::texture3d& image, float4 color, int3 at) {
  if (image.half_) {
    // Only x is scaled to bytes; y and z stay texel indices.
    surf3Dwrite(images::to_half(color), image.surface_, at.x * images::half_texel_bytes, at.y, at.z);
  } else {
    surf3Dwrite(color, image.surface_, at.x * images::float_texel_bytes, at.y, at.z);
  }
}
