#include "vantorel/framework/stages/film_grain.h"

#include <algorithm>

#include "stages/grain_model.h"
#include "vantorel/framework/shaders/shared/film_grain_params.h"

namespace vantorel {
namespace {

constexpr float smallest_pattern_scale = 0.5f;
constexpr float largest_pattern_scale = 1.4f;
constexpr std::uint32_t always = 1;

GrainTimer& generator_timer() {
  static GrainTimer timer;
  return timer;
}

float softening_radius(const states::Grain& grain, const Texture& picture) {
  const float type_factor = grain.resolution_type == states::Grain::positive ? 1.2f : 1.6f;
  const float amount = range_position(grain.amount);
  return resolved_detail(grain, picture) * type_factor * (0.3f * amount * amount + 0.7f * amount + 0.05f);
}

std::size_t scan_extent(std::size_t pixels, float canvas_factor, std::size_t limit) {
  return static_cast<std::size_t>(std::clamp(pixels * canvas_factor, 1.0f, static_cast<float>(limit)));
}

}  // namespace

FilmGrainKernel::FilmGrainKernel(const LaunchContext& context, const State& state)
    : MaskedStage(context, "kernel_film_grain_resampler", state) {}

void FilmGrainKernel::run() {
  const Texture& picture = get_destination();
  if (!get_source() || !picture) return;
  const states::Grain& grain = state().grain_options;

  soften(context(), grain, softening_radius(grain, picture), get_source(), picture);
  const Texture scan = generate_grain(canvas_factor(grain, picture));
  apply(picture, picture, scan, map_range(grain.scale), grain_response(grain.amount),
        grain_response(grain.shadows), grain_response(grain.midtones), grain_response(grain.highlights),
        overscan_mask());
}

Texture FilmGrainKernel::generate_grain(float canvas_factor) const {
  const states::Grain& grain = state().grain_options;
  const CommandEncoder::Size picture = CommandEncoder::Size::of(get_destination());
  const CommandEncoder::Size limit = get_max_texture_size(TextureDesc::Type::i2d);
  Texture scan = TextureDesc{.width = scan_extent(picture.width, canvas_factor, limit.width),
                             .height = scan_extent(picture.height, canvas_factor, limit.height),
                             .pixel_format = TextureDesc::PixelFormat::rgba16float,
                             .mem_flags = TextureDesc::device_only}
                     .make(get_command_queue());

  const auto generate = [&](const char* kernel_name, const CommandEncoder::Size& size,
                            const auto&... further) {
    Function(context(), kernel_name)
        .launch(size, get_source(), scan, always, grain.cluster_size,
                std::clamp(grain.scale.value, smallest_pattern_scale, largest_pattern_scale), always,
                grain_color(grain), grain.rotation, generator_timer().draw(), further...);
  };

  // This is the dearest kernel of a frame, so it runs only where the resampler will read: on the part of the
  // scan that the grain's size enlarges, or on a patch for each pixel where those lie well apart.
  constexpr std::size_t patch = film_grain_patch_side;
  const float size_scale = map_range(grain.scale);
  const auto used = [&](std::size_t extent) { return scan_extent(extent, 1 / size_scale, extent); };
  const CommandEncoder::Size part{used(scan->get_width()), used(scan->get_height())};
  if (size_scale >= 1 && part.width > picture.width * (patch + 1) &&
      part.height > picture.height * (patch + 1)) {
    generate("kernel_film_grain_patch_generator", {picture.width * patch, picture.height * patch},
             math::int2{static_cast<int>(picture.width), static_cast<int>(picture.height)}, size_scale);
  } else {
    generate("kernel_film_grain_generator", {part.width + patch, part.height + patch});
  }
  return scan;
}

}  // namespace vantorel
