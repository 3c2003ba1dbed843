/*
 * Draws the random pose of a damage patch and scales it to the frame. A caller takes its own
 * engine from make_damage_random, passes it to draw_placement, and gives the result to
 * fit_to_frame. Only the seeding touches shared state, so the draws themselves need no lock.
 */
#include "damage/placement.h"

#include <array>
#include <mutex>
#include <opencv2/imgproc.hpp>

namespace vantorel {
namespace {

constexpr float least_opacity = 0.7f;
constexpr float least_scale = 0.4f;

/// How far each corner moves inwards, as a share of the patch. Mostly it moves out.
constexpr float corner_shift_mean = -0.2f;
constexpr float corner_shift_deviation = 0.2f;

using Corners = std::array<cv::Point2f, 4>;

cv::Matx33f draw_warp(DamageRandom& random) {
  const Corners square{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
  std::normal_distribution<float> shift(corner_shift_mean, corner_shift_deviation);
  // Edge 0 becomes the shift and edge 1 becomes 1 minus it. A shift of -0.2 thus moves 0 to -0.2
  // and 1 to 1.2, outwards on both sides.
  const auto move_inwards = [&](float edge) { return edge + (1 - 2 * edge) * shift(random); };
  Corners moved;
  for (std::size_t i = 0; i < square.size(); ++i)
    moved[i] = {move_inwards(square[i].x), move_inwards(square[i].y)};
  return cv::getPerspectiveTransform(square.data(), moved.data());
}

}  // namespace

DamageRandom make_damage_random() {
  static std::mutex mutex;
  static DamageRandom seeds{std::random_device()()};
  const std::lock_guard lock(mutex);
  return DamageRandom(seeds());
}

patch_params_t draw_placement(const states::PatchState& type, bool inverse, DamageRandom& random) {
  const auto up_to_one = [&](float least) { return std::uniform_real_distribution<float>(least, 1)(random); };
  const auto scale = [&](bool enabled) {
    return enabled ? up_to_one(least_scale) * map_range(type.scale) : 1;
  };
  std::bernoulli_distribution coin;

  // Braces evaluate their members in order, so the draws keep a fixed sequence. A disabled scale
  // or rotation draws nothing, which changes the numbers that the later members get.
  patch_params_t placement{.position = {up_to_one(0), up_to_one(0)},
                           .scale = {scale(type.scale_x_enabled), scale(type.scale_y_enabled)},
                           .angle = type.rotation_enabled ? std::normal_distribution<float>()(random) : 0,
                           .opacity = up_to_one(least_opacity) * map_range(type.opacity),
                           .chromaticity = map_range(type.chromaticity),
                           .flip_vertical = coin(random),
                           .flip_horizontal = coin(random),
                           .inverse = inverse};
  // OpenCV stores a matrix row by row, so the transposed one is copied out column by column.
  // Without a warp the identity is written.
  const cv::Matx33f by_columns = type.warp_enabled ? draw_warp(random).t() : cv::Matx33f::eye();
  std::ranges::copy(by_columns.val, placement.warp);
  return placement;
}

patch_params_t fit_to_frame(patch_params_t placement, const states::PatchState& type,
                            std::size_t longer_side) {
  // A longer side of 4000 with a reference width of 2000 gives 2, and a scale of 0.5 becomes 1.
  // Fitting a placement twice would scale it twice.
  placement.viewport_scale = static_cast<float>(longer_side) / static_cast<float>(type.reference_width);
  for (float& scale : placement.scale) scale *= placement.viewport_scale;
  return placement;
}

}  // namespace vantorel
