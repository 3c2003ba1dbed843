#pragma once

#include <mutex>
#include <random>

#include "vantorel/core/states/grain.h"
#include "vantorel/gpu/texture.h"

// What the two grain stages have in common.
namespace vantorel {

/// A slider's position from 0 to 1, plus its minimum: that of the grain's size therefore runs from 1 to 2.
template <class Slider>
float range_position(const Slider& slider) {
  return map_range({slider.value, slider.min, slider.max, 0, 1}) + slider.min;
}

/// From 0.2 to 1, so that some grain is left when a slider is at 0.
float grain_response(const BoundedValue& slider);

/// How far the three dye layers differ, from 0 to 1.
float grain_color(const states::Grain& grain);

/// Pixels of the virtual scan for each pixel of the picture.
float canvas_factor(const states::Grain& grain, const Texture& picture);

/// The size, in pixels of the picture, of the finest detail that the emulsion holds.
float resolved_detail(const states::Grain& grain, const Texture& picture);

/// Blurs as the film's type does, and copies when the radius is 0.
void soften(const LaunchContext& context, const states::Grain& grain, float radius, const Texture& source,
            const Texture& destination);

/// Random times from 0 to 1, seeded once from the platform; each grain model has its own. Any thread may
/// draw.
class GrainTimer {
 public:
  float draw();

 private:
  std::mutex mutex_;
  std::mt19937 engine_{std::random_device()()};
  std::uniform_real_distribution<double> distribution_;
};

}  // namespace vantorel
