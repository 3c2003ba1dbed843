#include "tone_curve.h"

#include <algorithm>
#include <cmath>

namespace vantorel::color_tables {

ToneCurve::ToneCurve(Decode to_linear, std::vector<Anchor> anchors)
    : to_linear_(to_linear), anchors_(std::move(anchors)) {
  for (const Anchor& anchor : anchors_) stops_.push_back(to_stops(anchor.code));

  const auto secant = [&](std::size_t i) {
    return (anchors_[i + 1].working - anchors_[i].working) / (stops_[i + 1] - stops_[i]);
  };
  const std::size_t last = anchors_.size() - 1;
  slopes_.push_back(secant(0));
  for (std::size_t i = 1; i < last; ++i) {
    // The slope of the parabola through three anchors, limited so that the spline stays monotone.
    const double share = (stops_[i] - stops_[i - 1]) / (stops_[i + 1] - stops_[i - 1]);
    slopes_.push_back(
        std::min({std::lerp(secant(i - 1), secant(i), share), 3 * secant(i - 1), 3 * secant(i)}));
  }
  // A parabola as the last segment, where one fits, makes the smoothest shoulder.
  slopes_.push_back(std::max(2 * secant(last - 1) - slopes_.back(), 0.0));
}

double ToneCurve::to_stops(double code) const {
  // A hundredth of white keeps black at a finite distance.
  constexpr double flare = 0.01;
  return std::log2(to_linear_(code) + flare);
}

double ToneCurve::to_working(double code) const {
  if (code <= anchors_.front().code) return 0;
  if (code >= anchors_.back().code) return anchors_.back().working;

  std::size_t i = 0;
  while (code > anchors_[i + 1].code) ++i;
  const double width = stops_[i + 1] - stops_[i];
  const double t = (to_stops(code) - stops_[i]) / width;
  return std::lerp(anchors_[i].working, anchors_[i + 1].working, t * t * (3 - 2 * t)) +
         width * t * (1 - t) * (slopes_[i] * (1 - t) - slopes_[i + 1] * t);
}

double ToneCurve::to_code(double working) const {
  double low = anchors_.front().code;
  double high = anchors_.back().code;
  if (working <= anchors_.front().working) return low;
  if (working >= anchors_.back().working) return high;

  constexpr double precision = 1e-7;
  while (high - low > precision) {
    const double middle = (low + high) / 2;
    (to_working(middle) < working ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace vantorel::color_tables
