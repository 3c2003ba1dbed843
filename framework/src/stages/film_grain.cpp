#include "vantorel/framework/stages/film_grain.h"

#include <algorithm>

#include "stages/grain_model.h"
#include "vantorel/framework/shaders/shared/film_grain_params.h"
#include "vantorel/gpu/scratch.h"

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

/// Pixels whose centres lie at least this many texels apart read taps of their own, whatever the rounding of
/// their positions.
constexpr float apart = static_cast<float>(film_grain_taps) + 0.02f;

/// How the generator covers one axis of the scan: the taps of each pixel, or the texels from the first on,
/// of which the device leaves out those beyond the last pixel's taps.
struct Cover {
  std::size_t items;
  bool per_pixel;
};

/// The resampler's centres run from 0 to the scan's extent over the grain's size, and each reaches a texel to
/// either side. Where its pixels lie further apart than that, it reads their taps alone; elsewhere it reads
/// every texel up to the last pixel's.
Cover cover(std::size_t pixels, std::size_t scan, float size_scale) {
  const float last_centre = pixels > 1 ? static_cast<float>(scan) / size_scale : 0;
  if (pixels > 1 && size_scale >= 1 && last_centre >= apart * static_cast<float>(pixels - 1))
    return {pixels * film_grain_taps, true};
  // One more, for rounding.
  return {std::min(scan, static_cast<std::size_t>(last_centre) + film_grain_taps / 2 + 2), false};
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
  const CommandEncoder::Size picture = CommandEncoder::Size::of(get_destination());
  const CommandEncoder::Size limit = get_max_texture_size(TextureDesc::Type::i2d);
  Texture scan = make_scratch(get_command_queue(),
                              TextureDesc{.width = scan_extent(picture.width, canvas_factor, limit.width),
                                          .height = scan_extent(picture.height, canvas_factor, limit.height),
                                          .pixel_format = TextureDesc::PixelFormat::rgba16float,
                                          .mem_flags = TextureDesc::device_only});
  generate_film_grain(context(), state().grain_options, get_source(), picture, scan,
                      generator_timer().draw());
  return scan;
}

void generate_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                         const CommandEncoder::Size& picture, const Texture& scan, float timer) {
  // This is the dearest kernel of a frame, so it runs only where the resampler will read.
  const float size_scale = map_range(grain.scale);
  const Cover across = cover(picture.width, scan->get_width(), size_scale);
  const Cover down = cover(picture.height, scan->get_height(), size_scale);
  const auto to_int = [](std::size_t extent) { return static_cast<int>(extent); };
  Function(context, "kernel_film_grain_footprint_generator")
      .launch({across.items, down.items}, source, scan, always, grain.cluster_size,
              std::clamp(grain.scale.value, smallest_pattern_scale, largest_pattern_scale), always,
              grain_color(grain), grain.rotation, timer,
              math::int2{to_int(picture.width), to_int(picture.height)}, size_scale,
              math::int2{across.per_pixel, down.per_pixel},
              math::int2{to_int(across.items), to_int(down.items)});
}

}  // namespace vantorel
