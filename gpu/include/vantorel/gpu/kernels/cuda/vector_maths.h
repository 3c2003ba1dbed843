/*
 * Gives CUDA's plain vector structs the componentwise operators and maths that the shared kernels
 * use. Three macros generate the templates, and each of these passes a scalar lambda to `each`,
 * which runs it once for every component. `Result` admits a template only if an operand is a
 * vector, so calls on plain numbers still reach the ordinary scalar functions.
 */
#pragma once

// The vector operators and functions that OpenCL C has built in and CUDA lacks.

#include <type_traits>

namespace vector_maths {

// The operators exist for these types only. `component` takes a type that is not listed for a
// plain number, so a new vector type has to be added here first.
template <class V>
constexpr bool is_vector = std::is_same_v<V, float2> || std::is_same_v<V, float3> ||
                           std::is_same_v<V, float4> || std::is_same_v<V, int2> || std::is_same_v<V, int3>;

/// The vector among two operands, of which the other is the same vector or a number.
template <class A, class B>
using Result = std::enable_if_t<is_vector<A> || is_vector<B>, std::conditional_t<is_vector<A>, A, B>>;

/// A number stands for a vector with that value in each component.
template <int index, class V>
VNTL_FUNC auto component(V v) {
  // The branches must be `if constexpr`: a discarded one is not instantiated, so a `float2` never
  // meets the access to `.z`.
  if constexpr (!is_vector<V>) {
    return v;
  } else if constexpr (index == 0) {
    return v.x;
  } else if constexpr (index == 1) {
    return v.y;
  } else if constexpr (index == 2) {
    return v.z;
  } else {
    return v.w;
  }
}

template <class V, class Operation, class... Operands>
VNTL_FUNC V each(Operation operation, Operands... operands) {
  // int and float are both four bytes, so this counts the components of either kind: 12 / 4 = 3
  // for an `int3`.
  constexpr int count = sizeof(V) / sizeof(float);
  V result;
  // The result has the vector's type, whatever the operation returns. An `int2` times 0.5f is
  // therefore cut back to whole numbers, and a component of 3 gives 1; convert with `to_float2`
  // first to keep the fraction.
  result.x = operation(component<0>(operands)...);
  result.y = operation(component<1>(operands)...);
  if constexpr (count > 2) result.z = operation(component<2>(operands)...);
  if constexpr (count > 3) result.w = operation(component<3>(operands)...);
  return result;
}

}  // namespace vector_maths

// `expression` is written in terms of `a` and `b`. For two plain numbers the default for `V` does
// not exist, which removes the overload without an error.
#define VNTL_BINARY(name, expression)                                                     \
  template <class A, class B, class V = vector_maths::Result<A, B>>                       \
  VNTL_FUNC V name(A left, B right) {                                                     \
    return vector_maths::each<V>([](auto a, auto b) { return expression; }, left, right); \
  }
// Also defines the compound assignment, which goes through the binary operator.
#define VNTL_OPERATOR(op)                                         \
  VNTL_BINARY(operator op, a op b)                                \
  template <class A, class B, class = vector_maths::Result<A, B>> \
  VNTL_FUNC A& operator op##=(A& left, B right) {                 \
    return left = left op right;                                  \
  }
#define VNTL_UNARY(name, expression)                                          \
  template <class V, class = vector_maths::Result<V, V>>                      \
  VNTL_FUNC V name(V operand) {                                               \
    return vector_maths::each<V>([](auto a) { return expression; }, operand); \
  }

// clang-format off
VNTL_OPERATOR(+)
VNTL_OPERATOR(-)
VNTL_OPERATOR(*)
VNTL_OPERATOR(/)
VNTL_UNARY(operator-, -a)
VNTL_UNARY(fabs, fabsf(a))
VNTL_UNARY(floor, floorf(a))
VNTL_UNARY(ceil, ceilf(a))
VNTL_UNARY(sqrt, sqrtf(a))
VNTL_UNARY(exp, expf(a))
VNTL_UNARY(exp2, exp2f(a))
VNTL_UNARY(log, logf(a))
VNTL_UNARY(log2, log2f(a))
VNTL_UNARY(log10, log10f(a))
VNTL_UNARY(sin, sinf(a))
VNTL_UNARY(cos, cosf(a))
VNTL_BINARY(fmin, fminf(a, b))
VNTL_BINARY(fmax, fmaxf(a, b))
VNTL_BINARY(fmod, fmodf(a, b))
VNTL_BINARY(pow, powf(a, b))
// clang-format on

#undef VNTL_BINARY
#undef VNTL_OPERATOR
#undef VNTL_UNARY

VNTL_FUNC float clamp(float v, float low, float high) { return fminf(fmaxf(v, low), high); }
// `high` is applied last and wins if the bounds cross: clamp(5, 0, -1) gives -1.
VNTL_FUNC int clamp(int v, int low, int high) { return min(max(v, low), high); }

// Bounds may be vectors or plain numbers, but both must have the same type. The scalar overloads
// have to stay above this template, because a call on plain numbers inside it finds only what was
// declared earlier.
template <class V, class Bound, class = vector_maths::Result<V, V>>
VNTL_FUNC V clamp(V v, Bound low, Bound high) {
  return vector_maths::each<V>([](auto a, auto b, auto c) { return clamp(a, b, c); }, v, low, high);
}

VNTL_FUNC float dot(float2 a, float2 b) { return a.x * b.x + a.y * b.y; }
VNTL_FUNC float dot(float3 a, float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
VNTL_FUNC float dot(float4 a, float4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Works for float vectors only, as `dot` has no overload for integers.
template <class V, class = vector_maths::Result<V, V>>
VNTL_FUNC float length(V v) {
  return sqrtf(dot(v, v));
}

// These two reinterpret the bits and do not convert the value: 1.0f becomes 0x3F800000, not 1.
VNTL_FUNC uint as_uint(float value) { return __float_as_uint(value); }
VNTL_FUNC float as_float(uint bits) { return __uint_as_float(bits); }
