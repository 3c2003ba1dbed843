#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantorel::artwork {

inline constexpr float full_turn = 2 * std::numbers::pi_v<float>;

/// In pixels, with y counted down from the first row. A pixel's centre lies half way between whole numbers.
struct Point {
  float x = 0;
  float y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
inline float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline float length(Point a) { return std::sqrt(dot(a, a)); }
inline Point direction(float angle) { return {std::cos(angle), std::sin(angle)}; }
inline Point pixel_centre(int x, int y) { return {x + 0.5f, y + 0.5f}; }

inline float mix(float a, float b, float share) { return a + (b - a) * share; }

/// Eases from 0 at `from` to 1 at `to`, which may be the smaller of the two.
inline float smoothstep(float from, float to, float value) {
  const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// Falls like scattered light from 1 at a distance of 0, but is exactly 0 from `reach` on.
inline float falloff(float distance, float reach) {
  const float rest = std::clamp(1 - distance / reach, 0.0f, 1.0f);
  return rest * rest * rest;
}

/// The distance, negative inside, to a rectangle with round corners. `beyond` says how far the point lies
/// outside the nearer upright side and the nearer level side.
inline float rounded_box_distance(Point beyond, float radius) {
  const Point q{beyond.x + radius, beyond.y + radius};
  return length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace vantorel::artwork
