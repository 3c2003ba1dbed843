/*
 * Resamples pictures on the CPU with several interpolation kernels. The samplers hand a position
 * and a weight function to weighted_sum, which adds up a 4x4 neighbourhood of taps. They differ in
 * the kernel and in what a tap is: a stored pixel or, in smooth_bicubic, itself a filtered sample.
 * resampled applies a chosen sampler to a whole output grid.
 */
#include "vantorel/testing/sampling_model.h"

#include <algorithm>
#include <cmath>

namespace vantorel::testing::model {
namespace {

constexpr double shift = 0.1;

double tent(double distance) { return std::max(0.0, 1 - std::abs(distance)); }

// Weighs 2/3 at distance 0, 1/6 at 1 and nothing from 2 on, so the four taps of weighted_sum cover
// it.
double bspline(double distance) {
  const auto cube = [](double v) { return std::pow(std::max(0.0, v), 3); };
  return (cube(2 - std::abs(distance)) - 4 * cube(1 - std::abs(distance))) / 6;
}

Pixel weighted_sum(double x, double y, double (*weight)(double), const std::function<Pixel(int, int)>& tap) {
  Pixel sum{0, 0, 0, 0};
  const int left = static_cast<int>(std::floor(x)) - 1;
  const int top = static_cast<int>(std::floor(y)) - 1;
  for (int j = top; j < top + 4; ++j) {
    for (int i = left; i < left + 4; ++i) sum = sum + tap(i, j) * (weight(x - i) * weight(y - j));
  }
  return sum;
}

double unit(int index, int size) { return index / std::max(size - 1.0, 1.0); }

}  // namespace

Pixel bilinear(const Picture& picture, double x, double y) {
  return weighted_sum(x - shift, y - shift, tent, [&](int i, int j) { return picture.at(i, j); });
}

Pixel bicubic(const Picture& picture, double x, double y) {
  return weighted_sum(x - shift, y - shift, bspline, [&](int i, int j) { return picture.at(i, j); });
}

Pixel smooth_bicubic(const Picture& picture, double x, double y) {
  return weighted_sum(x - shift, y - shift, bspline, [&](int i, int j) {
    return filtered(picture, unit(i, picture.width), unit(j, picture.height));
  });
}

double quadratic_spline(double distance) {
  const double e = std::abs(distance);
  return e <= 0.5 ? 4.0 / 3 - e * e : e < 1.5 ? 0.5 * (e - 1.5) * (e - 1.5) : 0;
}

Pixel box_average(const Picture& picture, double x, double y) {
  // Floored positions make every distance whole: 1, 0 and -1 weigh a third each and the fourth
  // tap, at -2, nothing, which leaves a 3x3 mean.
  Pixel mean = weighted_sum(
      std::floor(x - shift), std::floor(y - shift),
      [](double distance) { return std::abs(distance) <= 1 ? 1 / 3.0 : 0; },
      [&](int i, int j) { return picture.at(i, j); });
  mean.a = 1;
  return mean;
}

Pixel filtered(const Picture& picture, double u, double v) {
  // Mirrors coordinates outside 0 to 1: with size 8, 1.25 folds back to 0.75 and lands at 5.5.
  const auto position = [](double at, int size) { return std::abs(std::remainder(at, 2)) * size - 0.5; };
  // Adding shift cancels the one that bilinear subtracts.
  return bilinear(picture, position(u, picture.width) + shift, position(v, picture.height) + shift);
}

Picture resampled(const Picture& source, int width, int height, Interpolation interpolation) {
  return {width, height, [&](int x, int y) {
            return interpolation(source, unit(x, width) * (source.width - 1),
                                 unit(y, height) * (source.height - 1));
          }};
}

}  // namespace vantorel::testing::model
