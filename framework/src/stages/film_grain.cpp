#include "vantorel/framework/stages/film_grain.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

/// The texels that the generator may write about each pixel along an axis: its taps, and their margin.
constexpr std::size_t span = film_grain_taps + 2 * film_grain_margin;
constexpr int reach = film_grain_taps / 2 + film_grain_margin;

/// How far the device may round a centre's position this far into the scan, either way, as the generator
/// allows for it.
float centre_rounding(float position) {
  return position * static_cast<float>(film_grain_centre_epsilons) * std::numeric_limits<float>::epsilon();
}

/// How many texels apart the centres of neighbouring pixels must lie, where the last lies at `last_centre`,
/// for each to generate texels of its own, so that no texel is written twice. A pixel writes its taps about
/// the centres of its position a rounding either way; two apart by the taps and both roundings keep theirs
/// apart, and the positions that the device works out are each a rounding from where they lie, two more.
/// A fiftieth more is for this arithmetic's own rounding.
float apart(float last_centre) {
  return static_cast<float>(film_grain_taps) + 4 * centre_rounding(last_centre) + 0.02f;
}

/// How the generator covers one axis of the scan: the taps and margins of each pixel, or the texels from the
/// first on, of which the device leaves out those beyond the last pixel's.
struct Cover {
  std::size_t items;
  bool per_pixel;
};

/// The resampler's centres run from 0 to the scan's extent over the grain's size, and each reaches a texel to
/// either side. Where its pixels lie further apart than that, the generator generates their texels alone,
/// and a margin where a centre is in doubt; elsewhere every texel up to the last pixel's.
Cover cover(std::size_t pixels, std::size_t scan, float size_scale) {
  const float last_centre = pixels > 1 ? static_cast<float>(scan) / size_scale : 0;
  if (pixels > 1 && size_scale >= 1 && last_centre >= apart(last_centre) * static_cast<float>(pixels - 1))
    return {pixels * span, true};
  // Up to the last pixel's texels, counted from 1, and one more for rounding.
  return {std::min(scan, static_cast<std::size_t>(last_centre) + reach + 2), false};
}

/// What the stage holds at once, two bands of the scan and the luma of one, takes at most 32 MB: a quarter of
/// the scan of the reference canvas at 1080 or 2160 lines (137 MB at 5511 x 3100). A band then has some 368
/// rows of that scan at 1080 lines, 338 at 2160 and 255 at 4320, where the luma of a band takes nearly as
/// much as the band; so 9 to 13 bands make a frame. Halving the bands again would halve that memory for some
/// 5 % more time in the stage, for the launches; and two neighbours both generate no more than a few rows.
/// The budget holds at every shape of picture, since a band of a single row of the picture has the scan rows
/// of its taps, their margins and their rounding, 7 of them: two such bands of a scan 131,072 texels wide,
/// the widest that a device allows, take 14 MB.
constexpr std::size_t held_bytes = std::size_t{32} << 20;
constexpr std::size_t band_texel_bytes = 8;
constexpr std::size_t luma_bytes = sizeof(float);

/// A row more at either end of a band, for a device whose division rounds otherwise than this one's.
constexpr long rounding_rows = 1;

/// The scan row about which a picture row takes its grain, in the arithmetic of the device's.
long centre_row(std::size_t row, std::size_t rows, std::size_t scan_rows, float size_scale) {
  const float position = static_cast<float>(row) / static_cast<float>(rows > 1 ? rows - 1 : 1);
  return static_cast<long>(position * (static_cast<float>(scan_rows) / size_scale));
}

/// Rows of the picture for each row of the scan, as the luma is interpolated.
double luma_rows_per_scan_row(std::size_t source_rows, std::size_t scan_rows) {
  return static_cast<double>(std::max<std::size_t>(source_rows, 1) - 1) /
         static_cast<double>(std::max<std::size_t>(scan_rows, 2) - 1);
}

/// The first of the two picture rows whose luma a scan row interpolates, and a tenth of a row back.
long luma_row(std::size_t scan_row, std::size_t scan_rows, std::size_t source_rows) {
  return static_cast<long>(
      std::floor(static_cast<double>(scan_row) * luma_rows_per_scan_row(source_rows, scan_rows) - 0.1));
}

/// The picture's rows from `first` to before `end`, with the scan rows that their taps read, and the rows of
/// the picture whose luma the generator interpolates in those.
GrainBand band_of(std::size_t first, std::size_t end, std::size_t rows, std::size_t scan_rows,
                  std::size_t source_rows, float size_scale) {
  const auto within = [](long row, std::size_t extent) {
    return std::clamp(row, 0L, static_cast<long>(extent) - 1);
  };
  const long top = within(centre_row(first, rows, scan_rows, size_scale) - reach - rounding_rows, scan_rows);
  const long bottom =
      within(centre_row(end - 1, rows, scan_rows, size_scale) + reach + rounding_rows, scan_rows);
  const long luma_top = within(luma_row(top, scan_rows, source_rows) - rounding_rows, source_rows);
  const long luma_bottom = within(luma_row(bottom, scan_rows, source_rows) + 1 + rounding_rows, source_rows);
  const auto luma_rows = static_cast<std::size_t>(luma_bottom - luma_top + 1);
  return {first,
          end - first,
          static_cast<std::size_t>(top),
          static_cast<std::size_t>(bottom - top + 1),
          static_cast<std::size_t>(luma_top),
          luma_rows,
          static_cast<std::size_t>(luma_top),
          luma_rows};
}

/// Leaves to `band` the luma rows that `before`, the band before it in the run, has not taken. Bands that run
/// from the bottom up follow rows that rise with theirs, so what the two share is at the bottom of this
/// band's luma; from the top down, at its top.
void take_luma_after(GrainBand& band, const GrainBand& before, bool bottom_up) {
  const std::size_t first = band.first_luma_row, end = first + band.luma_rows;
  const std::size_t before_first = before.first_luma_row, before_end = before_first + before.luma_rows;
  const std::size_t taken_first = bottom_up ? first : std::clamp(before_end, first, end);
  const std::size_t taken_end = bottom_up ? std::clamp(before_first, first, end) : end;
  band.first_taken_luma_row = taken_first;
  band.taken_luma_rows = taken_end - taken_first;
}

/// Generates the grain of one band at a time, with what the bands of a frame share.
class BandGenerator {
 public:
  BandGenerator(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                std::size_t luma_rows, const Texture& picture, const CommandEncoder::Size& scan, float timer)
      : luma_function_(context, "kernel_film_grain_luma"),
        function_(context, "kernel_film_grain_footprint_generator"),
        grain_(grain),
        source_(source),
        luma_(make_scratch_memory(context.queue, source->get_width() * luma_rows * luma_bytes)),
        luma_rows_(luma_rows),
        luma_size_{static_cast<int>(source->get_width()), static_cast<int>(source->get_height())},
        picture_(picture),
        scan_(scan),
        size_scale_(map_range(grain.scale)),
        timer_(timer),
        across_(cover(picture->get_width(), scan.width, size_scale_)),
        down_(cover(picture->get_height(), scan.height, size_scale_)) {}

  /// Into `texture`, which holds the scan's rows from `row_offset` on. The band's new luma rows are taken
  /// from the source just before, and so must be rows over which no grain has been laid yet.
  void generate(const Texture& texture, const GrainBand& band, int row_offset) {
    const auto to_int = [](std::size_t extent) { return static_cast<int>(extent); };
    if (band.taken_luma_rows > 0) {
      luma_function_.launch({source_->get_width(), band.taken_luma_rows}, source_, luma_,
                            to_int(band.first_taken_luma_row), to_int(band.taken_luma_rows),
                            to_int(luma_rows_));
    }
    const std::size_t down = down_.per_pixel ? band.rows * span : band.scan_rows;
    function_.launch(
        {across_.items, down}, luma_, luma_size_, to_int(luma_rows_), texture, always, grain_.cluster_size,
        std::clamp(grain_.scale.value, smallest_pattern_scale, largest_pattern_scale), always,
        grain_color(grain_), grain_.rotation, timer_, picture_, size_scale_,
        math::int2{across_.per_pixel, down_.per_pixel}, math::int2{to_int(across_.items), to_int(down)},
        to_int(scan_.height), math::int2{to_int(band.first_row), to_int(band.first_row + band.rows)},
        math::int2{to_int(band.first_scan_row), to_int(band.first_scan_row + band.scan_rows)}, row_offset);
  }

 private:
  Function luma_function_;
  Function function_;
  const states::Grain& grain_;
  const Texture& source_;
  Memory luma_;
  std::size_t luma_rows_;
  math::int2 luma_size_;
  const Texture& picture_;
  CommandEncoder::Size scan_;
  float size_scale_;
  float timer_;
  Cover across_;
  Cover down_;
};

}  // namespace

GrainBands film_grain_bands(const CommandEncoder::Size& picture, std::size_t source_rows,
                            const CommandEncoder::Size& scan, float size_scale, std::size_t band_rows) {
  const std::size_t rows = picture.height;
  const auto band = [&](std::size_t first, std::size_t end) {
    return band_of(first, end, rows, scan.height, source_rows, size_scale);
  };
  std::vector<GrainBand> bands;
  if (const GrainBand whole = band(0, rows); whole.scan_rows <= band_rows) {
    bands.push_back(whole);
  } else {
    // Full bands from the bottom up, and what is left over at the top.
    for (std::size_t end = rows; end > 0;) {
      std::size_t first = end - 1;
      while (first > 0 && band(first - 1, end).scan_rows <= band_rows) --first;
      bands.push_back(band(first, end));
      end = first;
    }
    std::reverse(bands.begin(), bands.end());
  }

  // At a size of 1 or more a band's grain follows the rows above its own far end, and so the bands run from
  // the bottom up; below 1 the pixels' centres move faster than the luma's rows, and the bands run from the
  // top down. Either way a band takes only the luma rows beyond those of the band before it in the run, which
  // lie beyond that band's own rows, and so no grain has been laid over them yet. One band is read while the
  // next is generated.
  const bool bottom_up = size_scale >= 1;
  if (bottom_up) {
    for (std::size_t i = bands.size() - 1; i > 0; --i) take_luma_after(bands[i - 1], bands[i], bottom_up);
  } else {
    for (std::size_t i = 1; i < bands.size(); ++i) take_luma_after(bands[i], bands[i - 1], bottom_up);
  }
  std::size_t widest = 0, luma_rows = 0;
  for (const GrainBand& each : bands) {
    widest = std::max(widest, each.scan_rows);
    luma_rows = std::max(luma_rows, each.luma_rows);
  }
  const std::size_t texture_rows = bands.size() > 1 ? 2 * widest : widest;
  return {std::move(bands), bottom_up, texture_rows, luma_rows};
}

std::size_t film_grain_band_rows(const CommandEncoder::Size& source, const CommandEncoder::Size& scan) {
  // A band's luma has a few rows more than its share of the picture: the second row that the last scan row
  // interpolates, the rounding of both ends, and a row either way.
  constexpr double extra_luma_rows = 5;
  const double luma_row_bytes = static_cast<double>(source.width * luma_bytes);
  const double scan_row_bytes = static_cast<double>(2 * scan.width * band_texel_bytes) +
                                luma_row_bytes * luma_rows_per_scan_row(source.height, scan.height);
  const double rows = (static_cast<double>(held_bytes) - extra_luma_rows * luma_row_bytes) / scan_row_bytes;
  return static_cast<std::size_t>(std::max(rows, 0.0));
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
                 film_grain_band_rows(CommandEncoder::Size::of(get_source()), scan),
                 generator_timer().draw());
}

CommandEncoder::Size FilmGrainKernel::scan_size(float canvas_factor) const {
  const CommandEncoder::Size picture = CommandEncoder::Size::of(get_destination());
  const CommandEncoder::Size limit = get_max_texture_size(TextureDesc::Type::i2d);
  return {scan_extent(picture.width, canvas_factor, limit.width),
          scan_extent(picture.height, canvas_factor, limit.height)};
}

void generate_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                         const Texture& picture, const Texture& scan, float timer) {
  // This is the dearest kernel of a frame, so it runs only where the resampler will read.
  const CommandEncoder::Size size = CommandEncoder::Size::of(scan);
  const GrainBands whole = film_grain_bands(CommandEncoder::Size::of(picture), source->get_height(), size,
                                            map_range(grain.scale), size.height);
  BandGenerator(context, grain, source, whole.luma_rows, picture, size, timer)
      .generate(scan, whole.bands.front(), 0);
}

void lay_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                    const Texture& picture, const Texture& mask, const CommandEncoder::Size& scan,
                    std::size_t band_rows, float timer) {
  const float size_scale = map_range(grain.scale);
  const CommandEncoder::Size picture_size = CommandEncoder::Size::of(picture);
  const GrainBands plan = film_grain_bands(picture_size, source->get_height(), scan, size_scale, band_rows);
  const Texture texture =
      make_scratch(context.queue, TextureDesc{.width = scan.width,
                                              .height = plan.texture_rows,
                                              .pixel_format = TextureDesc::PixelFormat::rgba16float,
                                              .mem_flags = TextureDesc::device_only});
  const std::size_t count = plan.bands.size();
  const auto band_at = [&](std::size_t step) -> const GrainBand& {
    return plan.bands[plan.bottom_up ? count - 1 - step : step];
  };
  // The bands alternate between the texture's two halves.
  const auto row_offset = [&](std::size_t step) {
    const std::size_t half = step % 2 * (plan.texture_rows / 2);
    return static_cast<int>(band_at(step).first_scan_row) - static_cast<int>(half);
  };
  BandGenerator generator(context, grain, source, plan.luma_rows, picture, scan, timer);
  Function resampler(context, "kernel_film_grain_band_resampler");
  const auto lay = [&](std::size_t step) {
    const GrainBand& band = band_at(step);
    resampler.launch({picture_size.width, band.rows}, picture, picture, texture, size_scale,
                     grain_response(grain.amount), grain_response(grain.shadows),
                     grain_response(grain.midtones), grain_response(grain.highlights), mask,
                     static_cast<int>(scan.height), static_cast<int>(band.first_row),
                     static_cast<int>(band.rows), row_offset(step));
  };

  generator.generate(texture, band_at(0), row_offset(0));
  for (std::size_t step = 1; step < count; ++step) {
    generator.generate(texture, band_at(step), row_offset(step));
    lay(step - 1);
  }
  lay(count - 1);
}

}  // namespace vantorel
