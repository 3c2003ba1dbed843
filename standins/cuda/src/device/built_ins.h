/*
 * Lets kernel sources compile as ordinary C++ by supplying the device's names as host variables
 * and functions. The index variables are filled by the loop that runs a block, before it calls the
 * kernel. Surface and texture functions pass on to `surface_texel` and `fetch`, which check each
 * access and throw if it is wrong.
 */
#pragma once

// What nvcc gives device code without being asked. The toolkit's own headers supply the vector types and the
// half floats, and define the qualifiers away.

#include <cuda_runtime_api.h>
#include <math.h>
#include <stdlib.h>
#include <vector_functions.h>

#include <cstring>
#include <type_traits>

#include "device/views.h"

#undef __launch_bounds__
// Takes exactly one argument and expands to nothing. The `#undef` has to follow the includes, as
// they may define the name.
#define __launch_bounds__(threads)

// Each host thread has its own set, so blocks run on different threads would not disturb each
// other's indices.
inline thread_local uint3 threadIdx, blockIdx, blockDim;

// Mixed arguments are compared in their common type, so `min(-1, 1u)` is 1, as -1 becomes the
// largest unsigned value.
template <class A, class B, class T = std::common_type_t<A, B>,
          class = std::enable_if_t<std::is_arithmetic_v<T>>>
T min(A a, B b) {
  // With one NaN, `fmin` gives the other number, while the comparison below would depend on the
  // order of the arguments.
  if constexpr (std::is_floating_point_v<T>) return fmin(T(a), T(b));
  return T(b) < T(a) ? T(b) : T(a);
}

template <class A, class B, class T = std::common_type_t<A, B>,
          class = std::enable_if_t<std::is_arithmetic_v<T>>>
T max(A a, B b) {
  if constexpr (std::is_floating_point_v<T>) return fmax(T(a), T(b));
  return T(a) < T(b) ? T(b) : T(a);
}

inline float rsqrtf(float value) { return 1.0f / sqrtf(value); }
inline float rsqrt(float value) { return rsqrtf(value); }
// NOLINTBEGIN(bugprone-reserved-identifier): the names are CUDA's.
inline unsigned __float_as_uint(float value) { return __builtin_bit_cast(unsigned, value); }
// The bits are kept, not the value: 0x3f800000 gives 1.0f.
inline float __uint_as_float(unsigned bits) { return __builtin_bit_cast(float, bits); }
// NOLINTEND(bugprone-reserved-identifier)

template <class T>
T surf2Dread(cudaSurfaceObject_t surface, int byte, int y) {
  // `byte` is an offset in bytes, not a texel index: the fourth texel of a `float4` row is at 48.
  T texel;
  std::memcpy(&texel, vantorel::cuda_standin::surface_texel(surface, 2, sizeof texel, byte, y, 0),
              sizeof texel);
  return texel;
}

template <class T>
T surf3Dread(cudaSurfaceObject_t surface, int byte, int y, int z) {
  T texel;
  std::memcpy(&texel, vantorel::cuda_standin::surface_texel(surface, 3, sizeof texel, byte, y, z),
              sizeof texel);
  return texel;
}

template <class T>
void surf2Dwrite(T texel, cudaSurfaceObject_t surface, int byte, int y) {
  // The address is checked before the copy, so a refused write changes nothing.
  std::memcpy(vantorel::cuda_standin::surface_texel(surface, 2, sizeof texel, byte, y, 0), &texel,
              sizeof texel);
}

template <class T>
void surf3Dwrite(T texel, cudaSurfaceObject_t surface, int byte, int y, int z) {
  std::memcpy(vantorel::cuda_standin::surface_texel(surface, 3, sizeof texel, byte, y, z), &texel,
              sizeof texel);
}

template <class T>
T tex2D(cudaTextureObject_t texture, float x, float y) {
  // `fetch` gives a `float4`, so `T` must be a type that this converts to.
  return vantorel::cuda_standin::fetch(texture, 2, x, y, 0);
}

template <class T>
T tex3D(cudaTextureObject_t texture, float x, float y, float z) {
  return vantorel::cuda_standin::fetch(texture, 3, x, y, z);
}
