#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The host's form of the vectors and matrices that kernels take as arguments.
namespace vantorel::math {

template <class T>
struct Vector2 {
  T x{}, y{};
  bool operator==(const Vector2&) const = default;
};

template <class T>
struct Vector3 {
  T x{}, y{}, z{};
  bool operator==(const Vector3&) const = default;
};

template <class T>
struct Vector4 {
  T x{}, y{}, z{}, w{};
  bool operator==(const Vector4&) const = default;
};

/// A square matrix, stored row by row.
template <std::size_t N>
struct Matrix {
  std::array<float, N * N> entries{};
};

using float2 = Vector2<float>;
using float3 = Vector3<float>;
using float4 = Vector4<float>;
using int2 = Vector2<std::int32_t>;
using int3 = Vector3<std::int32_t>;
using int4 = Vector4<std::int32_t>;
using float2x2 = Matrix<2>;
using float3x3 = Matrix<3>;
using float4x4 = Matrix<4>;

}  // namespace vantorel::math
