/*
 * Builds the tap weights of a Gaussian blur for each channel. UnaryKernel calls the same function
 * for its row and column passes, and a new radius goes through set_user_data, which has the
 * weights worked out again.
 */
#include "vantorel/gpu/gaussian_blur.h"

#include <algorithm>
#include <cmath>

#include "vantorel/gpu/blur_weights.h"

namespace vantorel {

float gaussian_kernel_weights(std::size_t channel, std::vector<float>& weights, const std::any& user_data) {
  weights.clear();
  if (!user_data.has_value()) return 1;
  const auto& options = std::any_cast<const GaussianBlurOptions&>(user_data);
  const ReducedRadius reduced = reduce_radius(options.radius.at(channel));
  if (reduced.radius == 0) return 1;

  const float sigma = reduced.radius / 2;
  // With a reduced radius of 4 and an accuracy of 0.01, sigma is 2, so this gives ceil(6.07) + 1 =
  // 8 and the width rule gives 11. The larger is used, and | 1 keeps the count odd so that one tap
  // is central.
  const int for_accuracy =
      static_cast<int>(std::ceil(std::sqrt(-2 * std::log(options.accuracy)) * sigma)) + 1;
  const int for_width = 4 * static_cast<int>(std::ceil(sigma + 1)) - 1;
  weights = gaussian_weights(std::max(for_accuracy, for_width) | 1, sigma);
  return reduced.scale;
}

GaussianBlur::GaussianBlur(const LaunchContext& context, const PerChannel<float>& radius,
                           const ChannelTransform& transform, VNTL_EdgeMode edge_mode, float accuracy)
    : UnaryKernel(context,
                  {.row_weights = gaussian_kernel_weights,
                   .column_weights = gaussian_kernel_weights,
                   .user_data = GaussianBlurOptions{radius, accuracy},
                   .edge_mode = edge_mode},
                  transform) {}

void GaussianBlur::set_radius(const PerChannel<float>& radius) {
  // The pointer form of any_cast yields null for other or no data, where the reference form would
  // throw.
  const auto* held = std::any_cast<GaussianBlurOptions>(&get_options().user_data);
  set_user_data(
      GaussianBlurOptions{radius, held != nullptr ? held->accuracy : GaussianBlurOptions::default_accuracy});
}

}  // namespace vantorel
