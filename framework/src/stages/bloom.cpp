#include "vantorel/framework/stages/bloom.h"

#include "stages/working_size.h"
#include "vantorel/gpu/edges_detector.h"
#include "vantorel/gpu/fast_blur.h"
#include "vantorel/gpu/resample.h"

namespace vantorel {
namespace {

/// At full diffusion, in working pixels.
constexpr float emission_radius = 12;
constexpr float glow_radius = 36;

/// Stops for each unit of amplification.
constexpr float amplify_stops = 2.5f;

/// From white down to middle grey as the slider rises.
float luma_threshold(const ThresholdValue& slider) {
  return map_range({slider.upper_value, slider.min, slider.max, 1, 0.5f});
}

}  // namespace

FilmBloomKernel::FilmBloomKernel(const LaunchContext& context, const State& state)
    : MaskedStage(context, "kernel_glowBlender", state) {}

void FilmBloomKernel::run() {
  const states::Bloom& options = state().bloom_options;
  const Texture glow = make_working_texture(get_command_queue(), get_source(), options.basic_size);
  ResampleKernel(context(), VNTL_BoxAverage).process(get_source(), glow);

  // The edge map holds the detector's bilinear resample of its half floats, which a half texture would round,
  // so it is of the working picture's kind, and the detector blurs the picture in it before it is written.
  // The emission comes first, so that its dark mask, of the same kind, is let go before the edge map is made.
  const Texture emission = emit(glow);
  const EdgesMask& detector = options.edges_mask;
  const Texture edges = make_scratch_like(get_command_queue(), glow);
  EdgesDetector(context(), {map_range(detector.details_radius), detector.edge_radius, detector.edge_width,
                            detector.edge_strength})
      .process(glow, edges);

  Function(context(), "kernel_glowMaskBlender").apply(emission, glow, edges);
  FastBlur(context(), glow_radius * map_range(options.bloom.diffusion_amount)).process(glow, glow);
  apply(glow, get_destination(), get_source(), emission, options.mask_view.mode,
        map_range(options.lights_mask_level), map_range(options.impact), map_range(options.saturation),
        overscan_mask());
}

Texture FilmBloomKernel::emit(const Texture& reduced) const {
  const states::Bloom& options = state().bloom_options;
  const float radius = emission_radius * map_range(options.bloom.diffusion_amount);

  const Texture darkness = make_scratch_like(get_command_queue(), reduced);
  Texture emission = make_scratch(get_command_queue(), reduced);

  Function(context(), "kernel_glowUpperThreshold")
      .apply(reduced, emission, luma_threshold(options.bloom.thresholds), map_range(options.falloff));
  Function(context(), "kernel_glowReveresedEdges").apply(emission, darkness, /*is_inverse=*/true);
  FastBlur(context(), radius * options.bloom.inverse_mask.edge_radius).process(darkness, darkness);

  FastBlur(context(), radius).process(emission, emission);
  Function(context(), "kernel_glowBrightness")
      .apply(emission, emission, amplify_stops * map_range(options.bloom.brightness_amplify));
  Function(context(), "kernel_glowBlendInverseMask").apply(emission, emission, darkness);
  return emission;
}

}  // namespace vantorel
