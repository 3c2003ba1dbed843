#pragma once

#include <cstdint>
#include <map>

namespace vantorel {

/// A value that wanders between random keys, one step for each call of `next`, and starts every cycle at a
/// fixed edge value. One thread uses a curve at a time; different curves may run at once.
class RandomTimeCurve {
 public:
  struct Shape {
    float min = 0;
    float max = 0;
    int period = 1;  ///< Steps from one key to the next.
    int keys = 24;   ///< Periods in a cycle.
    /// Each step heads for a key a random distance ahead, so the value jitters and may leave its range.
    bool random_timing = false;

    bool operator==(const Shape&) const = default;
  };

  /// Half a day of film. Up to here a float counts the steps of a period exactly.
  static constexpr int longest_period = 1 << 20;

  explicit RandomTimeCurve(float edge_value = 0) : edge_value_(edge_value) {}

  /// A different shape starts a new cycle. A period or a number of keys below 1 counts as 1.
  void update(Shape shape);
  float next();

  float min() const { return shape_.min; }
  float max() const { return shape_.max; }

 private:
  void start_cycle();
  float key_at(std::int64_t index);

  float edge_value_;
  Shape shape_;
  std::int64_t counter_ = 0;   ///< Steps taken in this cycle.
  std::int64_t position_ = 0;  ///< Where the current interval starts.
  /// Keys are drawn when first needed and dropped once passed, so the length of a cycle costs no memory.
  std::map<std::int64_t, float> key_table_;
};

}  // namespace vantorel
