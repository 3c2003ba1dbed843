#pragma once

#include "vantorel/gpu/unary_kernel.h"

namespace vantorel {

struct GaussianBlurOptions {
  static constexpr float default_accuracy = 0.001F;

  PerChannel<float> radius{};         ///< In pixels of the source; twice the standard deviation.
  float accuracy = default_accuracy;  ///< The height, relative to the peak, at which the taps may end.
};

/// The `UnaryKernel::WeightFunction` for user data that is a `GaussianBlurOptions`.
float gaussian_kernel_weights(std::size_t channel, std::vector<float>& weights, const std::any& user_data);

/// A channel of radius 0 has no weights, so it is not written; see `UnaryKernel`.
class GaussianBlur : public UnaryKernel {
 public:
  GaussianBlur(const LaunchContext& context, const PerChannel<float>& radius,
               const ChannelTransform& transform = {}, VNTL_EdgeMode edge_mode = VNTL_ADDRESS_CLAMP,
               float accuracy = GaussianBlurOptions::default_accuracy);
  /// Blurs the colours and not alpha.
  GaussianBlur(const LaunchContext& context, float radius, const ChannelTransform& transform = {},
               VNTL_EdgeMode edge_mode = VNTL_ADDRESS_CLAMP,
               float accuracy = GaussianBlurOptions::default_accuracy)
      : GaussianBlur(context, {radius, radius, radius, 0}, transform, edge_mode, accuracy) {}

  void set_radius(const PerChannel<float>& radius);
};

}  // namespace vantorel
