#include "vantorel/framework/stages/halation.h"

#include "stages/working_size.h"
#include "vantorel/gpu/blend_kernel.h"
#include "vantorel/gpu/gaussian_blur.h"
#include "vantorel/gpu/morphology.h"
#include "vantorel/gpu/resample.h"

namespace vantorel {
namespace {

/// The blurs work on exponentials of the picture, where a tail that is cut early shows as an edge.
constexpr float blur_accuracy = 1e-8f;

/// The higher the slope, the further a highlight swells before it fades.
ChannelTransform favour_highlights(float red_slope, float green_slope) {
  return {.slope = {red_slope, green_slope, 0, 0},
          .offset = {1, 1, 1, 0},
          .transform_flags = {true, true, false, false},
          .direction = VNTL_Forward};
}

/// In working pixels. The lower the background's limit, the further the mask reaches into the highlights.
std::size_t mask_dilation(float high) {
  return static_cast<std::size_t>(std::clamp(1 - high, 0.0f, 1.0f) * 3) + 4;
}

}  // namespace

HalationKernel::HalationKernel(const LaunchContext& context, const State& state)
    : MaskedStage(context, "kernel_halation_layer", state) {}

void HalationKernel::run() {
  const states::Halation& options = state().halation_options;
  const Texture& source = get_source();
  const float low = map_range(options.exposure.low);
  const float high = map_range(options.exposure.high);
  const Texture resampled = make_working_texture(get_command_queue(), source, options.basic_size);
  const Texture light = make_scratch_like(get_command_queue(), resampled);
  const Texture mask = make_scratch(get_command_queue(), resampled);

  // Smoothness fades in an eroded picture, from which the smallest lights are gone.
  ErodeKernel erode(context(), 1);
  BlendKernel smooth(context(), light, nullptr, map_range(options.smoothness), VNTL_Normal, VNTL_Bicubic);
  ResampleKernel(context()).process(source, resampled);
  erode.process(resampled, light);
  smooth.process(resampled, resampled);

  Function(context(), "kernel_halation_mask").apply(source, mask, low, high);
  DilateKernel(context(), mask_dilation(high)).process(mask, mask);
  Function(context(), "kernel_halation_contrast").apply(resampled, light, low, high);
  spread(light, mask);

  erode.process(resampled, resampled);
  smooth.set_overlay(resampled);
  smooth.process(source, resampled);

  const float power = map_range(options.power);
  apply(source, get_destination(), resampled, light, mask, options.mask_view.mode, map_range(options.opacity),
        map_range(options.exposure.threshold), low, high, map_range(options.global_diffusion),
        1 / (power - options.power.lo + 1), map_range(options.blue_compensation), power, overscan_mask());
}

void HalationKernel::spread(const Texture& light, const Texture& mask) const {
  const states::Halation& options = state().halation_options;
  const float gain = map_range(options.power) + 1;
  const float red = map_range(options.local_diffusion) * (map_range(options.smoothness) / 3 + 1) *
                        (light->get_height() / options.basic_size) +
                    map_range(options.global_diffusion) * 0.7734f;
  const float green = red * map_range(options.hue);

  GaussianBlur blur(context(), PerChannel<float>{red, green, 0, 0},
                    favour_highlights(6.35f * gain, 4.35f * gain), VNTL_ADDRESS_CLAMP, blur_accuracy);
  blur.process(mask, mask);
  blur.process(light, light);
  blur.set_transform(favour_highlights(3.35f, 2.35f));
  blur.set_radius({red * gain, green * gain, 0, 0});
  blur.process(light, light);
}

}  // namespace vantorel
