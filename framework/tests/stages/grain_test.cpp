#include <array>
#include <limits>
#include <numbers>
#include <numeric>
#include <random>

#include "color_model.h"
#include "stages/grain_model.h"
#include "vantorel/framework/stages/film_grain.h"
#include "vantorel/framework/stages/scan_grain.h"
#include "vantorel/gpu/fast_blur.h"
#include "vantorel/gpu/scratch.h"
#include "vantorel/testing/sampling_model.h"

// The noise is hashed through a sine, which no two devices work alike. So grain is judged by its statistics,
// against a model that draws true random numbers wherever the kernels hash.
namespace vantorel::testing {
namespace {

struct Statistics {
  double mean = 0;
  double deviation = 0;
};

Statistics statistics_of(const std::vector<double>& values) {
  double sum = 0, squares = 0;
  for (const double value : values) {
    sum += value;
    squares += value * value;
  }
  const double mean = sum / values.size();
  return {mean, std::sqrt(std::max(0.0, squares / values.size() - mean * mean))};
}

double correlation_of(const std::vector<double>& left, const std::vector<double>& right) {
  const Statistics a = statistics_of(left), b = statistics_of(right);
  double sum = 0;
  for (std::size_t i = 0; i < left.size(); ++i) sum += (left[i] - a.mean) * (right[i] - b.mean);
  return sum / left.size() / (a.deviation * b.deviation);
}

/// Of the red channel, over several runs: each has its own time, and so its own lattice.
Statistics measure(Kernel& stage, const Picture& picture, int runs = 8) {
  std::vector<double> reds;
  for (int run = 0; run < runs; ++run) {
    for (const Pixel& pixel : render_in_place(stage, picture).pixels) reds.push_back(pixel.r);
  }
  return statistics_of(reds);
}

/// How strongly each tonal zone takes the grain: 0.68 t + 0.12 t^2 + 0.2 of its slider's position t.
struct Responses {
  double shadows, midtones, highlights;
};

/// Shadows and highlights at 50, midtones at 75.
constexpr Responses default_responses{0.57, 0.7775, 0.57};

/// Each zone with a response of its own, so that one given to another zone shows: shadows at 100, midtones at
/// 0, highlights at 50.
constexpr Responses distinct_responses{1, 0.2, 0.57};

class GrainModel {
 public:
  /// Gradient noise at a random place in a cell whose gradients run from -5 to 3.
  double noise() {
    const double x = unit(), y = unit();
    double sum = 0;
    for (const int a : {0, 1}) {
      for (const int b : {0, 1}) {
        const double weight = (a == 1 ? ease(x) : 1 - ease(x)) * (b == 1 ? ease(y) : 1 - ease(y));
        sum += weight * ((8 * unit() - 5) * (x - a) + (8 * unit() - 5) * (y - b));
      }
    }
    return sum;
  }

  /// How alike the noise is at two places `step` cells apart, in a random direction, once laid over a grey.
  double neighbour_correlation(double level, double amount, double step) {
    std::vector<double> here(40000), there(here.size());
    for (std::size_t i = 0; i < here.size(); ++i) {
      // The gradients of the corners around both places, which lie within 0.42 cells of the square from 1
      // to 2.
      std::array<std::array<std::pair<double, double>, 4>, 4> gradients;
      for (auto& row : gradients) {
        for (auto& gradient : row) gradient = {8 * unit() - 5, 8 * unit() - 5};
      }
      const auto noise_at = [&](double x, double y) {
        const int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
        double sum = 0;
        for (const int a : {0, 1}) {
          for (const int b : {0, 1}) {
            const double dx = x - column - a, dy = y - row - b;
            const auto [gx, gy] = gradients[row + b][column + a];
            sum += (a == 1 ? ease(x - column) : 1 - ease(x - column)) *
                   (b == 1 ? ease(y - row) : 1 - ease(y - row)) * (gx * dx + gy * dy);
          }
        }
        return sum;
      };
      const double x = 1 + unit(), y = 1 + unit(), angle = 2 * std::numbers::pi * unit();
      here[i] = grained(level, amount, 0.5 + noise_at(x, y));
      there[i] =
          grained(level, amount, 0.5 + noise_at(x + step * std::cos(angle), y + step * std::sin(angle)));
    }
    return correlation_of(here, there);
  }

  /// What grain makes of a grey.
  template <class Noise>
  static Statistics expect(double level, double amount, const Responses& responses, double share,
                           Noise noise) {
    std::vector<double> results(40000);
    for (double& result : results) {
      result = std::lerp(level, grained(level, amount, 0.5 + noise(), responses), share);
    }
    return statistics_of(results);
  }

  static double grained(double level, double amount, double grain,
                        const Responses& responses = default_responses) {
    const auto zone = [&](double centre) {
      return amount * std::exp(-12.5 * (level - centre) * (level - centre));
    };
    const auto overlay = [&](double base) {
      return std::clamp(base <= 0.5 ? 2 * base * grain : 1 - 2 * (1 - base) * (1 - grain), 0.0, 1.0);
    };
    double value = std::lerp(level, overlay(std::pow(level, 0.8)), 2 * responses.shadows * zone(0));
    value = std::lerp(value, overlay(value), responses.midtones * zone(0.5));
    return std::lerp(value, overlay(value - 0.2), 2 * responses.highlights * zone(1));
  }

 private:
  static double ease(double t) { return 6 * std::pow(t, 5) - 15 * std::pow(t, 4) + 10 * std::pow(t, 3); }
  double unit() { return std::uniform_real_distribution<double>()(engine_); }

  std::mt19937 engine_{7};
};

constexpr double default_amount = 0.3408;

State with_canvas(float width, float height, int film_type) {
  State state;
  state.grain_options.canvas_size = {width, height};
  state.grain_options.resolution_type = film_type;
  state.grain_options.resolution_factor.value = 100;
  return state;
}

/// Sets the sliders that give `distinct_responses`.
State with_distinct_responses(State state) {
  state.grain_options.shadows.value = 100;
  state.grain_options.midtones.value = 0;
  state.grain_options.highlights.value = 50;
  return state;
}

/// A positive's grain is averaged with the picture, and a negative's replaces it.
constexpr std::array film_types{std::pair{states::Grain::negative, 1.0},
                                std::pair{states::Grain::positive, 0.5}};

TEST(FilmGrain, HasTheModelsMeanAndDeviationOnALargeScan) {
  GrainModel model;
  // The first scan is read whole, the second where its pixels lie a few texels apart, and the last far apart.
  for (const float canvas : {160.0f, 256.0f, 1024.0f}) {
    for (const auto& [film_type, share] : film_types) {
      for (const double level : {0.1, 0.5, 0.9}) {
        // Each texel is turned by an angle of its own, so the nine of a pixel are all but unrelated.
        const Statistics expected = GrainModel::expect(level, default_amount, distinct_responses, share, [&] {
          double sum = 0;
          for (int texel = 0; texel < 9; ++texel) sum += std::lerp(model.noise(), model.noise(), level);
          return sum / 9;
        });
        FilmGrainKernel stage(device(), with_distinct_responses(with_canvas(canvas, canvas, film_type)));
        const Statistics actual = measure(stage, Picture(64, 64, grey(static_cast<float>(level))));
        SCOPED_TRACE(::testing::Message()
                     << "canvas " << canvas << ", type " << film_type << ", grey " << level);
        EXPECT_NEAR(actual.mean, expected.mean, 0.003);
        EXPECT_NEAR(actual.deviation, expected.deviation, 0.2 * expected.deviation);
      }
    }
  }
}

// A pixel takes the mean of the 3 x 3 texels around the texel at its place in the part of the scan that the
// grain's size keeps: a 2.5th of it at the largest size. On a scan of the picture's own size, neighbours then
// often centre on one texel and have the same grain exactly, while any other nine texels give other grain.
TEST(FilmGrain, EnlargesAPartOfTheScanThatShrinksWithTheGrainsSize) {
  const struct {
    float size;
    double part;
  } cases[] = {
      // The grain's size runs from 1 to 2.5 over the slider's 1 to 48. Inside that range no other reading of
      // the slider gives the same part.
      {48, 2.5},
      {12, 1 + 1.5 * 11 / 47},
  };
  constexpr int width = 33, height = 17;
  for (const auto& c : cases) {
    State state = with_canvas(width, height, states::Grain::negative);
    state.grain_options.resolution_factor.lo = 0;  // Nothing to soften, so the picture stays flat.
    state.grain_options.scale.value = c.size;
    FilmGrainKernel stage(device(), state);
    // Two runs, so that two windows of grain are told apart even if they should happen to agree once.
    const std::array runs{render_in_place(stage, Picture(width, height, grey(0.5f))),
                          render_in_place(stage, Picture(width, height, grey(0.5f)))};
    const auto centre = [&](int pixel, int extent) {
      return static_cast<int>(pixel / (extent - 1.0) * extent / c.part);
    };
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (const auto& [right, down] : {std::pair{1, 0}, {0, 1}}) {
          // Not every compiler that builds this lets a lambda capture a structured binding.
          const int dx = right, dy = down;
          if (x + dx == width || y + dy == height) continue;
          const bool shared =
              centre(x, width) == centre(x + dx, width) && centre(y, height) == centre(y + dy, height);
          const bool alike = std::all_of(runs.begin(), runs.end(), [&](const Picture& run) {
            return is_near(run.at(x, y), run.at(x + dx, y + dy), 0);
          });
          EXPECT_EQ(alike, shared) << "size " << c.size << " at " << x << ", " << y << " and its neighbour "
                                   << x + dx << ", " << y + dy;
        }
      }
    }
  }
}

TEST(ScanGrain, HasTheModelsMeanAndDeviationOnALargePicture) {
  GrainModel model;
  for (const auto& [film_type, share] : film_types) {
    for (const double level : {0.1, 0.5, 0.9}) {
      const Statistics expected = GrainModel::expect(level, default_amount / 2, distinct_responses, share,
                                                     [&] { return model.noise(); });
      ScanGrainKernel stage(device(), with_distinct_responses(with_canvas(5200, 3100, film_type)));
      const Statistics actual = measure(stage, Picture(64, 64, grey(static_cast<float>(level))));
      SCOPED_TRACE(::testing::Message() << "type " << film_type << ", grey " << level);
      EXPECT_NEAR(actual.mean, expected.mean, 0.003);
      EXPECT_NEAR(actual.deviation, expected.deviation, 0.1 * expected.deviation);
    }
  }
}

// Noise cells are 2.4 pixels wide at the largest grain size in a picture of half the reference height, as
// they are at the smallest size in one of the reference size: the size of the noise follows the picture's, by
// the larger of its two shares of the reference. This picture's width has a third of the reference's.
TEST(ScanGrain, HasCellsOfItsSizeOnALargePicture) {
  State state;
  state.grain_options.scale.value = 48;
  ScanGrainKernel stage(device(), state);
  const Picture picture(640, 540, grey(0.5f));
  std::vector<double> here, there;
  for (int run = 0; run < 4; ++run) {
    const Picture result = render_in_place(stage, picture);
    for (int y = 0; y + 1 < result.height; ++y) {
      for (int x = 0; x + 1 < result.width; ++x) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
          here.push_back(result.at(x, y).r);
          there.push_back(result.at(x + dx, y + dy).r);
        }
      }
    }
  }
  // A pixel's step is a little more than a 2.4th of a cell: 540 / 539 of that down, and 640 / 639 across.
  // The hashed lattice only comes close to the model's of independent gradients: about 0.34, which renders
  // have missed by up to 0.04 from one time to another. Cells of 1.8 or 4.8 pixels would give about 0.1 or
  // 0.8.
  const double step = 540.0 / 539 / 2.4;
  EXPECT_NEAR(correlation_of(here, there), GrainModel().neighbour_correlation(0.5, default_amount / 2, step),
              0.08);
}

/// Which texels of a scan axis the resampler reads for `pixels` pixels, and which more the generator writes
/// for a device that may round a centre's position otherwise.
struct Footprint {
  std::vector<bool> read, margin;
};

/// The resampler reads the three texels about each pixel's centre, with the ones beyond the edge read at the
/// edge. Where a centre's position lies within 16 float epsilons of its magnitude of a texel's edge, another
/// device may take the texel on the edge's other side as the centre, and the generator writes its taps too.
Footprint footprint_along(int pixels, int scan, float size_scale) {
  Footprint footprint{std::vector<bool>(scan), std::vector<bool>(scan)};
  const auto at = [&](int tap) { return std::clamp(tap, 0, scan - 1); };
  for (int pixel = 0; pixel < pixels; ++pixel) {
    const float position = static_cast<float>(pixel) / static_cast<float>(std::max(pixels - 1, 1)) *
                           (static_cast<float>(scan) / size_scale);
    const int centre = static_cast<int>(position);
    for (int tap = centre - 1; tap <= centre + 1; ++tap) footprint.read[at(tap)] = true;
    const float rounding = position * 16 * std::numeric_limits<float>::epsilon();
    if (std::floor(position - rounding) < centre) footprint.margin[at(centre - 2)] = true;
    if (std::floor(position + rounding) > centre) footprint.margin[at(centre + 2)] = true;
  }
  for (int texel = 0; texel < scan; ++texel)
    footprint.margin[texel] = footprint.margin[texel] && !footprint.read[texel];
  return footprint;
}

// The generator writes every texel that the resampler reads, with the grain of the plain generator, which
// covers the whole scan, and the texels about the other centre where a device may round a pixel's centre
// otherwise; it writes no other.
TEST(FilmGrain, GeneratesWhatThePictureReadsAndNothingElse) {
  const struct {
    int width, height, scan_width, scan_height;
    float size, size_scale;
    bool on_edges = false;
  } cases[] = {
      {20, 11, 55, 31, 1, 1},       // 2.9 texels a pixel, as 1920 x 1080 has: every texel is read
      {16, 9, 87, 49, 1, 1, true},  // 5.8 and 6.1, as 960 x 540 has: the pixels' taps alone
      {10, 6, 43, 26, 1, 1},        // 4.8 across and 5.2 down, as 1280 x 720 has
      {9, 6, 26, 15, 1, 1, true},   // 3.25 across, and 3 down, where the taps just touch
      {7, 5, 61, 44, 1, 1},         // a small picture, about ten texels a pixel
      {7, 6, 30, 20, 1, 1, true},   // centres 5 and 4 texels apart, all on the texels' edges
      {13, 8, 120, 70, 48, 2.5f},   // the largest grain, which reads the first 48 and 28 texels' worth
      {20, 11, 100, 56, 48, 2.5f},  // the same closer together: a part of the scan, whole
      {1, 1, 4, 3, 1, 1},
  };
  const Pixel unwritten{-1, -1, -1, -1};
  const float timer = 0.37f;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " over " << c.scan_width << " x "
                                      << c.scan_height << ", size " << c.size);
    State state;
    state.grain_options.scale.value = c.size;
    const states::Grain& grain = state.grain_options;
    const Texture source = upload(Picture(
        c.width, c.height, [](int x, int y) { return grey(static_cast<float>((x * 3 + y * 5) % 8) / 7); }));
    const Texture scan = upload(Picture(c.scan_width, c.scan_height, unwritten));
    generate_film_grain(device(), grain, source, source, scan, timer);
    const Texture whole = upload(Picture(c.scan_width, c.scan_height));
    Function(device(), "kernel_film_grain_generator")
        .apply(source, whole, 1u, grain.cluster_size, std::clamp(grain.scale.value, 0.5f, 1.4f), 1u, 0.5f,
               grain.rotation, timer);

    const Picture generated = download(scan), expected = download(whole);
    const Footprint columns = footprint_along(c.width, c.scan_width, c.size_scale);
    const Footprint rows = footprint_along(c.height, c.scan_height, c.size_scale);
    int wrong = 0, margins = 0;
    for (int y = 0; y < c.scan_height; ++y) {
      for (int x = 0; x < c.scan_width; ++x) {
        const bool read = columns.read[x] && rows.read[y];
        const bool margin =
            !read && (columns.read[x] || columns.margin[x]) && (rows.read[y] || rows.margin[y]);
        margins += margin ? 1 : 0;
        const Pixel& texel = generated.at(x, y);
        const bool fits =
            read || margin ? is_near(texel, expected.at(x, y), 0.003f) : is_near(texel, unwritten, 1e-6f);
        wrong += fits ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0);
    // Where centres fall on the texels' edges, the margins are there to be checked.
    if (c.on_edges) {
      EXPECT_GT(margins, 0);
    }
  }
}

// Far from the origin the grain's positions are large, and under fast maths a rounding of their own may move
// one into the next cell of the lattice; the two generators must still give the same texel. A 1080p frame
// reads every texel of its scan.
TEST(FilmGrain, GeneratesThePlainGeneratorsGrainOnTheLargeScanOfA1080pFrame) {
  constexpr int width = 1920, height = 1080, scan_width = 5511, scan_height = 3100;
  const TextureDesc half{.width = scan_width,
                         .height = scan_height,
                         .pixel_format = TextureDesc::PixelFormat::rgba16float,
                         .mem_flags = TextureDesc::device_only};
  const states::Grain grain = State().grain_options;
  const Texture source = upload(random_opaque_picture(width, height));
  for (const float timer : {0.9f, 0.23f}) {
    const Texture scan = make_scratch(device().queue, half), whole = make_scratch(device().queue, half);
    generate_film_grain(device(), grain, source, source, scan, timer);
    Function(device(), "kernel_film_grain_generator")
        .apply(source, whole, 1u, grain.cluster_size, std::clamp(grain.scale.value, 0.5f, 1.4f), 1u, 0.5f,
               grain.rotation, timer);
    const Picture generated = download(scan), expected = download(whole);
    int wrong = 0;
    std::pair<int, int> first_wrong{-1, -1};
    for (int y = 0; y < scan_height; ++y) {
      for (int x = 0; x < scan_width; ++x) {
        if (is_near(generated.at(x, y), expected.at(x, y), 0.003f)) continue;
        if (wrong++ == 0) first_wrong = {x, y};
      }
    }
    EXPECT_EQ(wrong, 0) << "timer " << timer << ", first at " << first_wrong.first << ", "
                        << first_wrong.second;
  }
}

// Band by band, in place, the grain is that of the whole scan generated at once, to the bit: each band holds
// the texels that its rows read, clamped to the whole scan's edge, with the grain of their place in the whole
// scan, and follows the picture as it was before any grain was laid over it.
TEST(FilmGrain, LaysInBandsWhatTheWholeScanLays) {
  const struct {
    int width, height, scan_width, scan_height;
    float size;
    std::size_t band_rows;
    float smallest_size = 1;
    bool single_rows = false;  ///< Whether each band has one row of the picture.
  } cases[] = {
      {24, 41, 69, 118, 1, 16},   // 2.9 texels a row, as at 1080 lines: the scan is read whole
      {24, 41, 69, 118, 48, 14},  // the largest grain reads the picture far above the rows it lays grain on
      {30, 43, 44, 62, 20, 11},   // 1.4 texels a row, as at 2160 lines, and a size between
      {11, 37, 66, 222, 1, 24},   // 6 texels a row: the pixels' taps alone
      {40, 60, 29, 43, 1, 9},     // 0.72 texels a row, as at 4320 lines
      // A scan of the picture's own size, whose texels read their rows' luma straight from the buffer,
      // around which the bands take their rows.
      {24, 41, 24, 41, 1, 12},
      // A grain smaller than the scan, which the slider does not reach: the lower rows read the scan's last
      // rows, and each band's grain follows the picture below its own rows.
      {24, 41, 69, 118, 1, 14, 0.5f},
      // A strip, 25 texels a row, whose bands each lay one row and follow some of the same luma rows as the
      // four bands after them, which take their rows around the buffer's.
      {40, 13, 200, 300, 1, 12, 1, true},
  };
  const float timer = 0.61f;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " over " << c.scan_width << " x "
                                      << c.scan_height << ", size " << c.size << " from " << c.smallest_size);
    State state;
    state.grain_options.scale.value = c.size;
    state.grain_options.scale.lo = c.smallest_size;
    const states::Grain& grain = state.grain_options;
    const CommandEncoder::Size picture_size{std::size_t(c.width), std::size_t(c.height)};
    const CommandEncoder::Size scan_size{std::size_t(c.scan_width), std::size_t(c.scan_height)};
    const GrainBands plan =
        film_grain_bands(picture_size, picture_size.height, scan_size, map_range(grain.scale), c.band_rows);
    ASSERT_GE(plan.bands.size(), 3u);
    if (c.single_rows) {
      EXPECT_EQ(plan.bands.size(), std::size_t(c.height));
    } else {
      EXPECT_LT(plan.bands.front().rows, plan.bands.back().rows);  // what is left over, at the top
    }

    const Picture picture = random_opaque_picture(c.width, c.height);
    const Texture mask = upload(random_picture(c.width / 2 + 3, c.height / 2 + 2, 0.5f, 1, 2));
    const Texture banded = upload(picture);
    lay_film_grain(device(), grain, banded, banded, mask, scan_size, c.band_rows, timer);

    const Texture whole = upload(picture);
    // Of half floats, as the stage's own.
    const Texture scan =
        make_scratch(device().queue, TextureDesc{.width = scan_size.width,
                                                 .height = scan_size.height,
                                                 .pixel_format = TextureDesc::PixelFormat::rgba16float,
                                                 .mem_flags = TextureDesc::device_only});
    generate_film_grain(device(), grain, whole, whole, scan, timer);
    Function(device(), "kernel_film_grain_resampler")
        .apply(whole, whole, scan, map_range(grain.scale), grain_response(grain.amount),
               grain_response(grain.shadows), grain_response(grain.midtones),
               grain_response(grain.highlights), mask);
    EXPECT_TRUE(is_near(download(banded), download(whole), 0));
  }
}

/// What a run of a plan does with the luma, step by step as the stage runs it: each band takes its luma rows
/// into the buffer and is generated from it, then the band generated before it has its grain laid.
struct LumaRun {
  int grained_takes = 0;  ///< Bands that take the luma of a row that has its grain already.
  int missing_rows = 0;   ///< Bands that follow a row whose luma the buffer does not hold.
};

LumaRun run_luma_of(const GrainBands& plan, std::size_t rows) {
  LumaRun run;
  std::vector<bool> grained(rows);
  std::vector<long> held(plan.luma_rows, -1);  // the picture row that each row of the buffer holds
  const std::size_t count = plan.bands.size();
  const auto band_at = [&](std::size_t step) -> const GrainBand& {
    return plan.bands[plan.bottom_up ? count - 1 - step : step];
  };
  for (std::size_t step = 0; step <= count; ++step) {
    if (step < count) {
      const GrainBand& band = band_at(step);
      bool grained_take = false, missing = false;
      for (std::size_t row = band.first_taken_luma_row;
           row < band.first_taken_luma_row + band.taken_luma_rows; ++row) {
        grained_take = grained_take || grained[row];
        held[row % plan.luma_rows] = static_cast<long>(row);
      }
      for (std::size_t row = band.first_luma_row; row < band.first_luma_row + band.luma_rows; ++row)
        missing = missing || held[row % plan.luma_rows] != static_cast<long>(row);
      run.grained_takes += grained_take ? 1 : 0;
      run.missing_rows += missing ? 1 : 0;
    }
    if (step > 0) {
      const GrainBand& laid = band_at(step - 1);
      for (std::size_t row = laid.first_row; row < laid.first_row + laid.rows; ++row) grained[row] = true;
    }
  }
  return run;
}

// The stage holds two bands of the scan at once, which between them cover every row that the picture's
// pixels read, and the luma of the picture rows that the bands follow, all within 32 MB at any shape of the
// picture. It runs in place, and no band takes the luma of a row that has its grain already. At 1080, 2160
// and 4320 lines the reference canvas gives a scan of 5511 x 3100 texels, 137 MB of half floats; strips many
// times wider than tall give scans as wide as a device allows, with a band of a single row of the picture.
TEST(FilmGrain, HoldsAFractionOfTheScanAtOnceAndTakesNoLumaThatHasGrain) {
  constexpr std::size_t texel_bytes = 8, luma_bytes = 4, budget = std::size_t{32} << 20;
  const struct {
    std::size_t width, height;
    CommandEncoder::Size limit;  ///< Of a 2-D texture on the device.
  } pictures[] = {
      {1920, 1080, {16384, 16384}},
      {3840, 2160, {16384, 16384}},
      {7680, 4320, {16384, 16384}},
      // CUDA's limits: a scan of 99,200 x 3,100 texels, and one of 131,072 for the strips 50 times wider
      {3840, 120, {131072, 65536}},
      {6000, 120, {131072, 65536}},
      {5000, 100, {131072, 65536}},
      {120, 3840, {131072, 65536}},  // and 65,536 rows for one 32 times taller
  };
  const struct { float size, smallest_size; } sizes[] = {{1, 1}, {48, 1}, {1, 0.5f}};
  for (const auto& p : pictures) {
    // The canvas of 5200 x 3100 over the picture, by the larger of its two shares, within the device's limit.
    const double factor = std::max(5200.0 / p.width, 3100.0 / p.height);
    const CommandEncoder::Size picture{p.width, p.height};
    const CommandEncoder::Size scan{std::min(p.limit.width, static_cast<std::size_t>(p.width * factor)),
                                    std::min(p.limit.height, static_cast<std::size_t>(p.height * factor))};
    for (const auto& [size, smallest_size] : sizes) {
      SCOPED_TRACE(::testing::Message() << p.width << " x " << p.height << " over " << scan.width << " x "
                                        << scan.height << ", size " << size << " from " << smallest_size);
      State state;
      state.grain_options.scale.value = size;
      state.grain_options.scale.lo = smallest_size;
      const float size_scale = map_range(state.grain_options.scale);
      const GrainBands plan =
          film_grain_bands(picture, picture.height, scan, size_scale, film_grain_band_rows(picture, scan));
      EXPECT_LE(plan.texture_rows * scan.width * texel_bytes + plan.luma_rows * p.width * luma_bytes, budget);
      EXPECT_GE(plan.bands.size(), 2u);
      EXPECT_EQ(plan.bottom_up, size >= 1 && smallest_size >= 1);
      const LumaRun run = run_luma_of(plan, picture.height);
      EXPECT_EQ(run.grained_takes, 0) << "of " << plan.bands.size() << " bands";
      EXPECT_EQ(run.missing_rows, 0) << "of " << plan.bands.size() << " bands";

      // The resampler's centres rise with the row, so a band's first and last rows bound what it reads, and
      // the generator writes a texel more either way.
      const auto tap = [&](std::size_t row, int offset) {
        const float position = static_cast<float>(row) / static_cast<float>(p.height - 1);
        const int centre = static_cast<int>(position * (static_cast<float>(scan.height) / size_scale));
        return static_cast<std::size_t>(std::clamp(centre + offset, 0, static_cast<int>(scan.height) - 1));
      };
      // The picture rows whose luma a scan row interpolates: the one at or a tenth of a row before its place,
      // and the next.
      const auto luma_row = [&](std::size_t scan_row, int next) {
        const double place =
            static_cast<double>(scan_row) * (p.height - 1.0) / (static_cast<double>(scan.height) - 1) - 0.1;
        return std::clamp(static_cast<int>(std::floor(place)) + next, 0, static_cast<int>(p.height) - 1);
      };
      std::size_t next_row = 0;
      for (const GrainBand& band : plan.bands) {
        SCOPED_TRACE(::testing::Message() << "the band from row " << band.first_row);
        ASSERT_EQ(band.first_row, next_row);
        EXPECT_LE(band.scan_rows, plan.bands.size() > 1 ? plan.texture_rows / 2 : plan.texture_rows);
        EXPECT_LE(band.luma_rows, plan.luma_rows);
        const std::size_t last_row = band.first_row + band.rows - 1;
        EXPECT_LE(band.first_scan_row, tap(band.first_row, -2));
        EXPECT_GT(band.first_scan_row + band.scan_rows, tap(last_row, 2));
        const int first_luma = luma_row(band.first_scan_row, 0);
        const int last_luma = luma_row(band.first_scan_row + band.scan_rows - 1, 1);
        EXPECT_LE(band.first_luma_row, std::size_t(first_luma));
        EXPECT_GT(band.first_luma_row + band.luma_rows, std::size_t(last_luma));
        next_row += band.rows;
      }
      EXPECT_EQ(next_row, p.height);
    }
  }
}

TEST(FilmGrain, IsNewAtEachRunAndGreyWithoutChroma) {
  State state = with_canvas(12, 8, states::Grain::negative);
  state.grain_options.color.value = 0;
  FilmGrainKernel stage(device(), state);
  const Picture first = render(stage, Picture(6, 4, grey(0.5f)));
  EXPECT_FALSE(is_near(render(stage, Picture(6, 4, grey(0.5f))), first, 1e-3f));
  EXPECT_TRUE(is_near(first, first.map([](Pixel p) { return Pixel{p.r, p.r, p.r, 0.5f}; }), 1e-6f));
}

TEST(FilmGrain, LeavesNoNoiseWhereTheMaskIsBlack) {
  FilmGrainKernel stage(device(), with_canvas(12, 8, states::Grain::negative));
  stage.set_overscan_mask(upload(Picture(6, 4, [](int x, int) { return grey(x < 3 ? 0 : 1); })));
  const Picture result = render(stage, Picture(6, 4, grey(1)));
  EXPECT_TRUE(is_near(result.at(1, 1), {1, 1, 1, 0.5f}, 1e-3f));
  EXPECT_FALSE(is_near(result.at(4, 1), result.at(5, 2), 1e-5f));
}

// Grain leaves black alone, and a positive's softening blurs alpha as well: what the grain's half-opaque
// overlay then gives, 0.5 + alpha / 2, shows the radius of the softening.
TEST(FilmGrain, SoftensAPositiveByTheFilmsResolution) {
  const struct {
    float size, amount, radius;
  } cases[] = {
      // 1 (size) x 16 (resolution) / 2 (scan pixels per pixel) x 1.2 x (0.3 x 0.2^2 + 0.7 x 0.2 + 0.05)
      {1, 20, 1.9392f},
      // 2 x 16 / 2 x 1.2 x (0.3 + 0.7 + 0.05)
      {48, 100, 20.16f},
  };
  const Picture picture(32, 4, [](int x, int) { return Pixel{0, 0, 0, x < 16 ? 0.0f : 1.0f}; });
  for (const auto& c : cases) {
    State state = with_canvas(64, 8, states::Grain::positive);
    state.grain_options.resolution_factor.value = 0;
    state.grain_options.scale.value = c.size;
    state.grain_options.amount.value = c.amount;
    const Picture expected = render(FastBlur(device(), c.radius), picture).map([](Pixel blurred) {
      return Pixel{0, 0, 0, 0.5f + blurred.a / 2};
    });
    EXPECT_TRUE(is_near(render(FilmGrainKernel(device(), state), picture), expected, 1e-4f)) << c.radius;
  }
}

/// A negative's resolving power: a quadratic spline along each row, with the edge pixels repeated. It has
/// the taps of the device's kernel, whose reach falls short of a wide spline's tails.
Picture spline_softened_rows(const Picture& picture, double radius) {
  const int cells = std::max(static_cast<int>(std::ceil(1.5 * radius)), 4);
  const int half = (cells + 1) / 2;
  const int reach = half + (half % 2 == 1 ? 4 : 5);
  std::vector<double> weights;
  for (int d = -reach; d <= reach; ++d) weights.push_back(model::quadratic_spline(d / radius));
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  return {picture.width, picture.height, [&](int x, int y) {
            double sum = 0;
            for (int d = -reach; d <= reach; ++d) sum += weights[d + reach] / total * picture.at(x + d, y).r;
            return Pixel{static_cast<float>(sum)};
          }};
}

// Where the green is far above white no tonal zone takes grain, so the red shows the softening alone.
TEST(Grain, SoftensBothFilmTypesByTheFilmsResolution) {
  // The scan factor of the default canvas over a 1920 x 1080 picture: 3100 / 1080.
  constexpr float scan_factor = 77.5f / 27;
  const struct {
    const char* name;
    bool noise;
    int film_type;
    float resolution;
    double radius;
  } cases[] = {
      // 4.075 (resolution) / 2.870 x 1.6 x (0.3 x 0.2^2 + 0.7 x 0.2 + 0.05): less than a pixel's reach
      {"negative's grain", false, states::Grain::negative, 75, 4.075 / scan_factor * 1.6 * 0.202},
      // 7.096 / 2.870 x 1.6 x 0.202: just wide enough to reach the neighbours
      {"negative's finer grain", false, states::Grain::negative, 56, 7.096 / scan_factor * 1.6 * 0.202},
      {"finest negative's grain", false, states::Grain::negative, 0, 16 / scan_factor * 1.6 * 0.202},
      // 4.075 / 2.870 x 1.87 x (0.68 x 0.2 + 0.12 x 0.2^2 + 0.2)
      {"negative's noise", true, states::Grain::negative, 75, 4.075 / scan_factor * 1.87 * 0.3408},
      {"finest negative's noise", true, states::Grain::negative, 0, 16 / scan_factor * 1.87 * 0.3408},
      {"positive's noise", true, states::Grain::positive, 75, 4.075 / scan_factor * 1.87 * 0.3408},
  };
  const Picture picture(48, 27, [](int x, int) { return Pixel{static_cast<float>(x * 7 % 11) / 10, 8, 0}; });
  const auto reds = [](const Picture& result) { return result.map([](Pixel p) { return Pixel{p.r}; }); };
  for (const auto& c : cases) {
    State state = with_canvas(130, 77.5f, c.film_type);
    state.grain_options.resolution_factor.value = c.resolution;
    const Picture expected = c.film_type == states::Grain::positive
                                 ? reds(render(FastBlur(device(), static_cast<float>(c.radius)), picture))
                                 : spline_softened_rows(picture, c.radius);
    const Picture result = c.noise ? render(ScanGrainKernel(device(), state), picture)
                                   : render(FilmGrainKernel(device(), state), picture);
    EXPECT_TRUE(is_near(reds(result), expected, 1e-5f)) << c.name;
  }
}

TEST(Grain, WorksOnACopyWhenThereIsNothingToSoften) {
  State state = with_canvas(8, 8, states::Grain::negative);
  state.grain_options.resolution_factor.lo = 0;
  // So far above white that no tonal zone reaches it. The half-opaque grain over a quarter-opaque picture
  // is 0.5 + 0.25 x 0.5 opaque, and noise makes the picture opaque.
  const Picture picture(3, 2, {0.5f, 5, 0.25f, 0.25f});
  EXPECT_TRUE(is_near(render(FilmGrainKernel(device(), state), picture),
                      Picture(3, 2, {0.5f, 1, 0.25f, 0.625f}), 1e-5f));
  EXPECT_TRUE(
      is_near(render(ScanGrainKernel(device(), state), picture), Picture(3, 2, {0.5f, 1, 0.25f, 1}), 1e-5f));
}

TEST(Grain, StaysFiniteOnAnyPictureAtEitherEndOfItsSize) {
  for (const Picture& picture : {Picture(1, 1), Picture(2, 2, grey(-1)), model::extreme_picture()}) {
    for (const float size : {1.0f, 48.0f}) {
      State state = with_canvas(40, 16, size > 1 ? states::Grain::positive : states::Grain::negative);
      state.grain_options.scale.value = size;
      EXPECT_TRUE(is_finite(render(FilmGrainKernel(device(), state), picture)));
      EXPECT_TRUE(is_finite(render(ScanGrainKernel(device(), state), picture)));
    }
  }
}

}  // namespace
}  // namespace vantorel::testing
