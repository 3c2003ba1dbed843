#include "stages/grain_model.h"

#include <algorithm>
#include <cstddef>

#include "vantorel/gpu/blur_weights.h"
#include "vantorel/gpu/fast_blur.h"
#include "vantorel/gpu/unary_kernel.h"

namespace vantorel {
namespace {

/// Far beyond what the sliders reach; it keeps a preset's numbers from asking for endless taps.
constexpr float largest_radius = 1024;

struct DeresolutionOptions {
  PerChannel<float> radius;
};

/// The resolving power of a negative.
///
/// Alpha has radius 0, and so the single tap that a convolution turns into 0. Grain then replaces the picture
/// where it would be averaged with an opaque one, which is what makes a negative's grain twice as strong.
class OpticalResolution : public UnaryKernel {
 public:
  OpticalResolution(const LaunchContext& context, float radius)
      : UnaryKernel(context, {weights_of, weights_of, DeresolutionOptions{{radius, radius, radius, 0}}}) {}

 private:
  /// A channel of a single tap is 0 whatever it reads, so it is worked at a single texel: a 4K frame's alpha
  /// would take 33 MB for nothing.
  static constexpr float single_tap_scale = 0;

  static float weights_of(std::size_t channel, std::vector<float>& weights, const std::any& user_data) {
    weights =
        quadratic_spline_weights(std::any_cast<const DeresolutionOptions&>(user_data).radius.at(channel));
    return weights.size() == 1 ? single_tap_scale : 1;
  }
};

/// A spline narrower than two thirds of a pixel has no weight beyond its centre, so that the blur would only
/// copy the colours, and write the alpha of 0 that its convolution gives alpha.
bool only_copies_colours(float radius) {
  const std::vector<float> weights = quadratic_spline_weights(std::min(radius, largest_radius));
  return std::count(weights.begin(), weights.end(), 0.0f) + 1 == static_cast<std::ptrdiff_t>(weights.size());
}

bool same_size(const Texture& left, const Texture& right) {
  return left->get_width() == right->get_width() && left->get_height() == right->get_height();
}

}  // namespace

float grain_response(const BoundedValue& slider) {
  const float position = range_position(slider);
  return 0.68f * position + 0.12f * position * position + 0.2f;
}

float grain_color(const states::Grain& grain) { return grain.is_colored ? range_position(grain.color) : 1; }

float canvas_factor(const states::Grain& grain, const Texture& picture) {
  return std::max(grain.canvas_size.width / picture->get_width(),
                  grain.canvas_size.height / picture->get_height());
}

float resolved_detail(const states::Grain& grain, const Texture& picture) {
  return std::max(
      0.0f, range_position(grain.scale) * map_range(grain.resolution_factor) / canvas_factor(grain, picture));
}

void soften(const LaunchContext& context, const states::Grain& grain, float radius, const Texture& source,
            const Texture& destination) {
  if (!(radius > 0)) {
    if (source != destination) PassKernel(context).process(source, destination);
  } else if (grain.resolution_type == states::Grain::negative) {
    if (same_size(source, destination) && only_copies_colours(radius)) {
      Function(context, "kernel_film_grain_unsoftened").apply(source, destination);
      return;
    }
    OpticalResolution(context, std::min(radius, largest_radius)).process(source, destination);
  } else {
    FastBlur(context, radius).process(source, destination);
  }
}

float GrainTimer::draw() {
  const std::lock_guard lock(mutex_);
  return static_cast<float>(distribution_(engine_));
}

}  // namespace vantorel
