/*
 * Blurs a picture along rows and then columns, at a reduced resolution when the radius is large.
 * Setting the radius prepares weights and offsets for one side of the symmetric kernel, with
 * neighbouring taps joined into single reads between texels. A run then uses these tables, or
 * passes the picture through when the radius is zero.
 */
#include "vantorel/gpu/fast_blur.h"

#include <cmath>
#include <numbers>

#include "vantorel/gpu/blur_weights.h"
#include "vantorel/gpu/constant_tables.h"
#include "vantorel/gpu/resample.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

/// A narrower spline gives way to a Gaussian of three times the radius.
constexpr int min_spline_taps = 9;

// The count has the form 4n - 1, so the taps from the centre to the end are even in number and
// pair up. A radius of 3.2 gives 15 taps, 8 of them in that half.
int tap_count(float radius) { return 4 * static_cast<int>(std::ceil(radius)) - 1; }

std::vector<float> gaussian_taps(float radius) { return gaussian_weights(tap_count(radius), 2 * radius / 3); }

std::vector<float> full_taps(float radius, FastBlur::Mode mode) {
  if (mode == FastBlur::Mode::gaussian) return gaussian_taps(radius);
  const int count = tap_count(radius);
  // A reduced radius of 2 gives 7 taps and so takes the Gaussian, while 2.5 gives 11 and takes the
  // spline.
  return count < min_spline_taps ? gaussian_taps(3 * radius)
                                 : quadratic_spline_weights(static_cast<float>(count));
}

}  // namespace

FastBlur::FastBlur(const LaunchContext& context, float radius, Mode mode)
    : Kernel(context, "kernel_convolve2_line"), mode_(mode) {
  set_radius(radius);
}

void FastBlur::set_radius(float radius) {
  // A radius of 24 becomes 16.97 and is blurred at full size, while 40 becomes 28.28 and then
  // 14.14 at half size.
  const ReducedRadius reduced = reduce_radius(radius / std::numbers::sqrt2_v<float>);
  if (reduced.radius == 0) {
    options_ = {};
    return;
  }
  std::vector<float> taps = full_taps(reduced.radius, mode_);
  const std::size_t centre = taps.size() / 2;
  taps[centre] /= 2;  // Both sides read it.

  std::vector<float> weights;
  std::vector<float> offsets;
  for (std::size_t i = centre; i + 1 < taps.size(); i += 2) {
    weights.push_back(taps[i] + taps[i + 1]);
    // A linear read at this offset weighs both texels in the ratio of their taps. Taps of 0.25,
    // 0.5 and 0.25 have their centre halved to 0.25, which leaves one weight of 0.5 at offset 0.5
    // for each side.
    offsets.push_back(static_cast<float>(i - centre) + taps[i + 1] / weights.back());
  }
  options_ = {constant_table(get_command_queue(), std::span<const float>(weights)),
              constant_table(get_command_queue(), std::span<const float>(offsets)),
              static_cast<int>(weights.size()), reduced.scale};
}

void FastBlur::run() {
  if (options_.samples == 0) {
    PassKernel(context()).process(get_source(), get_destination());
  } else if (options_.scale == 1) {
    convolve(get_source(), get_destination());
  } else {
    const Texture reduced = make_scratch(get_command_queue(), get_destination(), options_.scale);
    ResampleKernel resample(context());
    // The scale is halved step by step, so the other branch means exactly half size.
    if (options_.scale < 0.5F) {
      resample.process(get_source(), reduced);
    } else {
      PassKernel(context()).process(get_source(), reduced);
    }
    convolve(reduced, reduced);
    resample.process(reduced, get_destination());
  }
}

// Input and output may be the same texture, as the rows go to a scratch texture and the output is
// written only by the second pass.
void FastBlur::convolve(const Texture& input, const Texture& output) {
  const Texture rows = make_scratch(get_command_queue(), output);
  apply(input, rows, options_.weights, options_.offsets, options_.samples, math::float2{1, 0});
  apply(rows, output, options_.weights, options_.offsets, options_.samples, math::float2{0, 1});
}

}  // namespace vantorel
