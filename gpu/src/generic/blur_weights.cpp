/*
 * Computes normalised tap weights for Gaussian and spline blurs, and trades a large blur radius
 * for a smaller one at a reduced resolution.
 */
#include "vantorel/gpu/blur_weights.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vantorel {
namespace {

constexpr float max_reduced_radius = 17;
/// By this radius every picture has shrunk to one pixel.
constexpr float max_radius = 1e7F;

std::vector<float> normalized(std::vector<float> weights) {
  const float sum = std::accumulate(weights.begin(), weights.end(), 0.0F);
  for (float& weight : weights) weight /= sum;
  return weights;
}

/// The centre piece starts from 4/3 where a B-spline has 3/4. The peak that this gives is part of the look.
float quadratic_spline(float distance) {
  if (distance <= 0.5F) return 4.0F / 3 - distance * distance;
  const float remaining = std::max(1.5F - distance, 0.0F);
  return 0.5F * remaining * remaining;
}

}  // namespace

std::vector<float> gaussian_weights(int count, float sigma) {
  std::vector<float> weights;
  for (int i = 0; i < count; ++i) {
    // An even count reaches one tap further to the left: 4 gives the offsets -2 to 1.
    const int offset = i - count / 2;
    // Avoids 0/0 when sigma is 0; the centre then takes the whole weight.
    const float distance = offset == 0 ? 0 : static_cast<float>(offset) / sigma;
    weights.push_back(std::exp(-0.5F * distance * distance));
  }
  return normalized(std::move(weights));
}

std::vector<float> quadratic_spline_weights(float scale) {
  if (scale == 0) return {1};
  const int half_support = (std::max(static_cast<int>(std::ceil(1.5F * scale)), 4) + 1) / 2;
  // An odd reach leaves an even number of taps from the centre to the end, which `FastBlur` joins
  // in pairs. A scale of 11 gives a half support of 9, a reach of 13 and so 27 taps.
  const int reach = (half_support + 4) | 1;
  std::vector<float> weights;
  for (int offset = -reach; offset <= reach; ++offset) {
    weights.push_back(quadratic_spline(std::abs(static_cast<float>(offset) / scale)));
  }
  return normalized(std::move(weights));
}

ReducedRadius reduce_radius(float radius) {
  // A negative radius or a NaN counts as 0.
  ReducedRadius reduced{radius > 0 ? std::min(radius, max_radius) : 0};
  // A radius of 40 becomes 20 and then 10, and the scale is divided by 4.
  while (reduced.radius > max_reduced_radius) {
    reduced.radius /= 2;
    reduced.scale /= 2;
  }
  return reduced;
}

}  // namespace vantorel
