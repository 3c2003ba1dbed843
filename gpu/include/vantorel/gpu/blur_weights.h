#pragma once

#include <vector>

namespace vantorel {

/// `count` taps of a Gaussian that sum to 1, centred when the count is odd.
std::vector<float> gaussian_weights(int count, float sigma);

/// An odd number of taps of a peaked quadratic spline that reaches 1.5 `scale` pixels; they sum to 1.
/// A scale of 0 gives a single tap.
std::vector<float> quadratic_spline_weights(float scale);

/// A blur keeps its taps few by halving its resolution until its radius is small.
struct ReducedRadius {
  float radius = 0;  ///< In pixels of the reduced picture.
  float scale = 1;   ///< 1, 1/2, 1/4 and so on.
};
/// What is not a positive number gives radius 0.
ReducedRadius reduce_radius(float radius);

}  // namespace vantorel
