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

/// The two bands that the stage holds at once take at most 32 MB of half floats: a quarter of the scan of
/// the reference canvas at 1080 or 2160 lines (137 MB at 5511 x 3100). Each band then has 380 rows of that
/// scan, so about 9 bands make a frame there. Halving the bands again would halve that memory for some 5 %
/// more time in the stage, for the launches; and two neighbours both generate no more than a row or two.
constexpr std::size_t band_bytes = std::size_t{16} << 20;
constexpr std::size_t band_texel_bytes = 8;
/// So that a band of the widest scan still holds several rows of the picture.
constexpr std::size_t fewest_band_rows = 16;

constexpr int reach = film_grain_taps / 2;
/// A row more at either end of a band, for a device whose division rounds otherwise than this one's.
constexpr int rounding_rows = 1;

/// The scan row about which a picture row takes its grain, in the arithmetic of the device's.
long centre_row(std::size_t row, std::size_t rows, std::size_t scan_rows, float size_scale) {
  const float position = static_cast<float>(row) / static_cast<float>(rows > 1 ? rows - 1 : 1);
  return static_cast<long>(position * (static_cast<float>(scan_rows) / size_scale));
}

/// The picture's rows from `first` to before `end`, with the scan rows that their taps read.
GrainBand band_of(std::size_t first, std::size_t end, std::size_t rows, std::size_t scan_rows,
                  float size_scale) {
  const long last_scan_row = static_cast<long>(scan_rows) - 1;
  const long top =
      std::clamp(centre_row(first, rows, scan_rows, size_scale) - reach - rounding_rows, 0L, last_scan_row);
  const long bottom =
      std::clamp(centre_row(end - 1, rows, scan_rows, size_scale) + reach + rounding_rows, 0L, last_scan_row);
  return {first, end - first, static_cast<std::size_t>(top), static_cast<std::size_t>(bottom - top + 1)};
}

/// The picture's luma, which the grain follows, taken before any grain is laid over it: the stage runs in
/// place, and the resampler overwrites the picture band by band.
Memory picture_luma(const LaunchContext& context, const Texture& source) {
  Memory luma =
      make_scratch_memory(context.queue, source->get_width() * source->get_height() * sizeof(float));
  Function(context, "kernel_film_grain_luma").launch(CommandEncoder::Size::of(source), source, luma);
  return luma;
}

/// Generates the grain of one band at a time, with what the bands of a frame share.
class BandGenerator {
 public:
  BandGenerator(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                const CommandEncoder::Size& picture, const CommandEncoder::Size& scan, float timer)
      : function_(context, "kernel_film_grain_footprint_generator"),
        grain_(grain),
        luma_(picture_luma(context, source)),
        luma_size_{static_cast<int>(source->get_width()), static_cast<int>(source->get_height())},
        picture_(picture),
        scan_(scan),
        size_scale_(map_range(grain.scale)),
        timer_(timer),
        across_(cover(picture.width, scan.width, size_scale_)),
        down_(cover(picture.height, scan.height, size_scale_)) {}

  /// Into `texture`, which holds the scan's rows from `row_offset` on.
  void generate(const Texture& texture, const GrainBand& band, int row_offset) {
    const auto to_int = [](std::size_t extent) { return static_cast<int>(extent); };
    const std::size_t down = down_.per_pixel ? band.rows * film_grain_taps : band.scan_rows;
    function_.launch({across_.items, down}, luma_, luma_size_, texture, always, grain_.cluster_size,
                     std::clamp(grain_.scale.value, smallest_pattern_scale, largest_pattern_scale), always,
                     grain_color(grain_), grain_.rotation, timer_,
                     math::int2{to_int(picture_.width), to_int(picture_.height)}, size_scale_,
                     math::int2{across_.per_pixel, down_.per_pixel},
                     math::int2{to_int(across_.items), to_int(down)}, to_int(scan_.height),
                     math::int2{to_int(band.first_row), to_int(band.first_row + band.rows)},
                     to_int(band.first_scan_row), row_offset);
  }

 private:
  Function function_;
  const states::Grain& grain_;
  Memory luma_;
  math::int2 luma_size_;
  CommandEncoder::Size picture_;
  CommandEncoder::Size scan_;
  float size_scale_;
  float timer_;
  Cover across_;
  Cover down_;
};

}  // namespace

GrainBands film_grain_bands(const CommandEncoder::Size& picture, const CommandEncoder::Size& scan,
                            float size_scale, std::size_t band_rows) {
  const std::size_t rows = picture.height;
  // Below a size of 1, which the slider does not reach, the pixels' centres run beyond the scan's end, and
  // the whole scan is generated at once.
  if (!(size_scale >= 1)) return {{GrainBand{0, rows, 0, scan.height}}, scan.height};
  const auto band = [&](std::size_t first, std::size_t end) {
    return band_of(first, end, rows, scan.height, size_scale);
  };
  const GrainBand whole = band(0, rows);
  const GrainBands single{{whole}, whole.scan_rows};
  if (whole.scan_rows <= band_rows) return single;

  // Full bands from the bottom up, and what is left over at the top.
  std::vector<GrainBand> bands;
  for (std::size_t end = rows; end > 0;) {
    std::size_t first = end - 1;
    if (band(first, end).scan_rows > band_rows) return single;
    while (first > 0 && band(first - 1, end).scan_rows <= band_rows) --first;
    bands.push_back(band(first, end));
    end = first;
  }
  std::reverse(bands.begin(), bands.end());

  std::size_t widest = 0;
  for (const GrainBand& each : bands) widest = std::max(widest, each.scan_rows);
  // One band is read while the next is generated.
  return {std::move(bands), 2 * widest};
}

std::size_t film_grain_band_rows(std::size_t scan_width) {
  return std::max(fewest_band_rows, band_bytes / (band_texel_bytes * std::max<std::size_t>(scan_width, 1)));
}

FilmGrainKernel::FilmGrainKernel(const LaunchContext& context, const State& state)
    : MaskedStage(context, "kernel_film_grain_band_resampler", state) {}

void FilmGrainKernel::run() {
  const Texture& picture = get_destination();
  if (!get_source() || !picture) return;
  const states::Grain& grain = state().grain_options;

  soften(context(), grain, softening_radius(grain, picture), get_source(), picture);
  const CommandEncoder::Size scan = scan_size(canvas_factor(grain, picture));
  lay_film_grain(context(), grain, get_source(), picture, overscan_mask(), scan,
                 film_grain_band_rows(scan.width), generator_timer().draw());
}

CommandEncoder::Size FilmGrainKernel::scan_size(float canvas_factor) const {
  const CommandEncoder::Size picture = CommandEncoder::Size::of(get_destination());
  const CommandEncoder::Size limit = get_max_texture_size(TextureDesc::Type::i2d);
  return {scan_extent(picture.width, canvas_factor, limit.width),
          scan_extent(picture.height, canvas_factor, limit.height)};
}

void generate_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                         const CommandEncoder::Size& picture, const Texture& scan, float timer) {
  // This is the dearest kernel of a frame, so it runs only where the resampler will read.
  const CommandEncoder::Size size = CommandEncoder::Size::of(scan);
  const GrainBand whole = film_grain_bands(picture, size, map_range(grain.scale), size.height).bands.front();
  BandGenerator(context, grain, source, picture, size, timer).generate(scan, whole, 0);
}

void lay_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                    const Texture& picture, const Texture& mask, const CommandEncoder::Size& scan,
                    std::size_t band_rows, float timer) {
  const float size_scale = map_range(grain.scale);
  const GrainBands plan = film_grain_bands(CommandEncoder::Size::of(picture), scan, size_scale, band_rows);
  const Texture texture =
      make_scratch(context.queue, TextureDesc{.width = scan.width,
                                              .height = plan.texture_rows,
                                              .pixel_format = TextureDesc::PixelFormat::rgba16float,
                                              .mem_flags = TextureDesc::device_only});
  const std::vector<GrainBand>& bands = plan.bands;
  const std::size_t last = bands.size() - 1;
  // The bands alternate between the texture's two halves, from the bottom one up.
  const auto row_offset = [&](std::size_t band) {
    const std::size_t half = (last - band) % 2 * (plan.texture_rows / 2);
    return static_cast<int>(bands[band].first_scan_row) - static_cast<int>(half);
  };
  BandGenerator generator(context, grain, source, CommandEncoder::Size::of(picture), scan, timer);
  Function resampler(context, "kernel_film_grain_band_resampler");
  const auto lay = [&](std::size_t band) {
    resampler.launch({picture->get_width(), bands[band].rows}, picture, picture, texture, size_scale,
                     grain_response(grain.amount), grain_response(grain.shadows),
                     grain_response(grain.midtones), grain_response(grain.highlights), mask,
                     static_cast<int>(scan.height), static_cast<int>(bands[band].first_row),
                     static_cast<int>(bands[band].rows), row_offset(band));
  };

  generator.generate(texture, bands[last], row_offset(last));
  for (std::size_t band = last; band > 0; --band) {
    generator.generate(texture, bands[band - 1], row_offset(band - 1));
    lay(band);
  }
  lay(0);
}

}  // namespace vantorel
