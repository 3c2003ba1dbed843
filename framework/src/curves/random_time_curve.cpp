/*
 * Yields a random curve one value per call, moving in straight lines between keys that are drawn
 * when first needed. After period * keys calls the cycle starts again at the edge value with fresh
 * keys, and so it does when update() brings a different shape.
 */
#include "vantorel/framework/curves/random_time_curve.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace vantorel {
namespace {

/// A number of 24 random bits in [0, 1), from the generator that the curves of all instances share.
float draw_fraction() {
  static std::mutex mutex;
  static std::mt19937 time_curve_generator{std::random_device()()};
  const std::lock_guard lock(mutex);
  // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and rounding
  // cannot lift it to 1.
  return static_cast<float>(time_curve_generator() >> 8) * 0x1p-24f;
}

}  // namespace

void RandomTimeCurve::update(Shape shape) {
  shape.period = std::clamp(shape.period, 1, longest_period);
  shape.keys = std::max(shape.keys, 1);
  // Compared after the clamping, so a caller may pass the same out-of-range shape every frame
  // without restarting the cycle.
  if (shape == shape_) return;
  shape_ = shape;
  start_cycle();
}

float RandomTimeCurve::next() {
  const std::int64_t period = shape_.period;
  if (counter_ >= period * shape_.keys) start_cycle();

  const float reach = shape_.random_timing ? draw_fraction() : 1;
  const float pace = shape_.random_timing ? draw_fraction() : 1;
  const auto step = static_cast<std::int64_t>(static_cast<float>(period) * reach);
  if (counter_ != 0 && counter_ % period == 0) {
    position_ += step;
    key_table_.erase(key_table_.begin(), key_table_.lower_bound(position_));
  }

  const float from = key_at(position_);
  const float to = key_at(position_ + step);
  // With a step of 0 both keys are the same and the result is that key; dividing by the period
  // keeps t finite.
  const float t =
      pace * static_cast<float>(counter_ - position_) / static_cast<float>(step != 0 ? step : period);
  ++counter_;
  return from + (to - from) * t;
}

void RandomTimeCurve::start_cycle() {
  counter_ = 0;
  position_ = 0;
  key_table_.clear();
}

float RandomTimeCurve::key_at(std::int64_t index) {
  if (index == 0) return edge_value_;
  // A key is drawn once and then kept, so later frames head for the same value.
  const auto [key, is_new] = key_table_.try_emplace(index);
  if (is_new) key->second = shape_.min + (shape_.max - shape_.min) * draw_fraction();
  return key->second;
}

}  // namespace vantorel
