#include "vantorel/framework/stages/bloom.h"

#include <numeric>

#include "color_model.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

using model::Rgb;

// A ramp has the same gradient everywhere and passes through every blur, so its bloom can be worked out.
TEST(Bloom, FollowsItsFormulaOnARamp) {
  constexpr double slope = 0.005;
  constexpr int centre = 24;
  const auto ramp = [](double x) { return Rgb(Rgb{0.65, 0.55, 0.35} + slope * (x - centre)); };
  const Picture picture(2 * centre, 2, [&](int x, int) { return model::pixel_of(ramp(x), 0.4f); });

  // The luma is 0.557, so only the highest threshold setting lets it through whole.
  for (const auto& [highlights, passed] : {std::pair{80.0f, 0.7}, {100.0f, 1.0}}) {
    State state;
    states::Bloom& options = state.bloom_options;
    options.bloom.thresholds.upper_value = highlights;
    options.bloom.diffusion_amount.value = 0;
    options.edges_mask.details_radius.value = 100;
    options.lights_mask_level.value = 50;
    options.saturation.value = 40;

    const Rgb emitted = ramp(centre - 1) * passed;  // The box average lies one pixel back.
    const double edge = 3 * 2 * std::pow(3 * 8 * slope, 2);
    const Rgb glow = emitted * std::exp2(2.5 * 0.55) * (1 - model::luma_601(emitted)) * edge;
    const Rgb added = glow * (1 - 0.5 * std::pow(model::luma_601(ramp(centre)), 0.25)) * 0.6;
    const Rgb expected = model::mix(Rgb(model::luma_601(added), 3), added, 0.4);

    // The edge map is the square of a difference of half floats.
    FilmBloomKernel stage(device(), state);
    EXPECT_TRUE(is_near(render_in_place(stage, picture).at(centre, 1),
                        model::pixel_of(ramp(centre) + expected, 0.4f), 6e-4f));
    options.mask_view.mode = true;
    stage.update(state);
    EXPECT_TRUE(is_near(render(stage, picture).at(centre, 1), model::pixel_of(expected, 0.4f), 6e-4f));
  }
}

/// A fast blur at a radius that needs no reduced resolution: bell-shaped taps, read in pairs through bilinear
/// samples, along the rows and then down the columns.
Picture fast_blurred(const Picture& in, double radius) {
  const double reduced = radius / std::sqrt(2.0);
  const int count = 4 * static_cast<int>(std::ceil(reduced)) - 1;
  const double sigma = 2 * reduced / 3;
  std::vector<double> taps(count);
  for (int i = 0; i < count; ++i) taps[i] = std::exp(-0.5 * std::pow((i - count / 2) / sigma, 2));
  const double sum = std::accumulate(taps.begin(), taps.end(), 0.0);
  const auto pass = [&](const Picture& from, int dx, int dy) {
    return Picture(from.width, from.height, [&](int x, int y) {
      Pixel total{0, 0, 0, 0};
      for (int i = 0, centre = count / 2; i < centre; i += 2) {
        const double weight = (taps[centre + i] * (i == 0 ? 0.5 : 1) + taps[centre + i + 1]) / sum;
        const double offset = i + taps[centre + i + 1] / sum / weight;
        for (const double d : {offset, -offset}) {
          const double u = x + d * dx, v = y + d * dy;
          const bool inside = u >= 0 && u <= from.width - 1 && v >= 0 && v <= from.height - 1;
          total = total + model::bilinear(from, inside ? u : x, inside ? v : y) * static_cast<float>(weight);
        }
      }
      return total;
    });
  };
  return pass(pass(in, 1, 0), 0, 1);
}

TEST(Bloom, SpreadsItsLightByTheDiffusion) {
  // Half the threshold's range lets the ramp through where its luma passes 0.5, and the falloff stops the
  // rest, so the light begins with a step that each blur rounds by its own radius. The ramp's edges are
  // alike everywhere, so they only scale the light.
  constexpr double slope = 0.005;
  constexpr int centre = 52;
  constexpr int width = 128;
  const auto ramp = [](double x) { return Rgb(Rgb{0.65, 0.55, 0.35} + slope * (x - centre)); };
  const Picture picture(width, 2, [&](int x, int) { return model::pixel_of(ramp(x), 0.4f); });

  for (const float diffusion : {40.0f, 25.0f}) {
    SCOPED_TRACE(diffusion);
    State state;
    states::Bloom& options = state.bloom_options;
    options.basic_size = 2;
    options.bloom.thresholds.upper_value = 100;
    options.bloom.diffusion_amount.value = diffusion;
    options.bloom.inverse_mask.edge_radius = 0.5f;
    options.bloom.brightness_amplify.value = 100;
    options.edges_mask.details_radius.value = 100;
    options.falloff.value = 100;
    options.lights_mask_level.value = 0;
    options.impact.value = 100;
    options.mask_view.mode = true;

    const double emission_radius = 12 * diffusion / 100;
    const Picture base(width, 2, [&](int x, int y) { return model::box_average(picture, x, y); });
    const Picture emitted = base.map([](Pixel p) {
      return model::luma_601(model::rgb_of(p)) >= 0.5 ? p : Pixel{0, 0, 0, p.a};
    });
    const Picture unlit = fast_blurred(emitted.map([](Pixel p) {
      return Pixel{1 - p.r, 1 - p.g, 1 - p.b, p.a};
    }),
                                       emission_radius * 0.5);
    const Picture spread = fast_blurred(emitted, emission_radius);
    const double edge = 3 * 2 * std::pow(3 * 8 * slope, 2);
    const Picture weighted(width, 2, [&](int x, int y) {
      const double inverse = model::luma_601(model::clamped(model::rgb_of(unlit.at(x, y))));
      return model::pixel_of(model::rgb_of(spread.at(x, y)) * std::exp2(2.5 * 1.1) * inverse * edge);
    });
    const Picture glow = fast_blurred(weighted, 36 * diffusion / 100);

    // Away from the picture's sides, where the edges would differ. Blurs and edges pass through half floats.
    const Picture result = render(FilmBloomKernel(device(), state), picture);
    for (int x = 20; x < 90; ++x) {
      EXPECT_TRUE(is_near(result.at(x, 1),
                          model::pixel_of(model::clamped(model::rgb_of(glow.at(x, 1))), 0.4f), 5e-4f))
          << x;
    }
  }
}

/// The edge detector at its sharpest and without smoothing, in red and green, which are all that bloom reads:
/// a blur of radius 1, the squared differences of the taps either side of each pixel, read through a
/// sampler's linear filter, and the bilinear resample, which moves back a tenth of a pixel at the same size
/// too.
Picture sharpest_edges(const Picture& in, double radius, double strength) {
  const auto luma = [](const Pixel& p) { return model::luma_601(model::rgb_of(p)); };
  const Picture blurred = fast_blurred(in, 1);
  const Picture edges(in.width, in.height, [&](int x, int y) {
    const auto tap = [&](int i, int j) {
      return luma(model::filtered(blurred, x / (in.width - 1.0) + i * radius / in.width,
                                  y / (in.height - 1.0) + j * radius / in.height));
    };
    double across = 0, down = 0;
    for (int k = -1; k <= 1; ++k) {
      across += tap(1, k) - tap(-1, k);
      down += tap(k, 1) - tap(k, -1);
    }
    const double gain = strength * std::min(std::exp(1 - std::pow(luma(blurred.at(x, y)), 2)), 1.0);
    const auto energy = [&](double d) { return static_cast<float>(std::min(3 * d * d * gain, 1.0)); };
    return Pixel{energy(across), energy(down), 0, 0};
  });
  return model::resampled(edges, in.width, in.height);
}

TEST(Bloom, WeightsItsLightByTheResampledEdges) {
  // Without diffusion, falloff or gain, the light is the working picture times the luma of its inverse, and
  // the glow is that light times the edge map. A step's edges change by some 0.3 from pixel to pixel, so the
  // edge map's shift by a tenth of a pixel moves the glow by 5e-3 beside it.
  const Picture step(32, 2, [](int x, int) { return grey(x < 16 ? 0.2f : 0.6f); });
  State state;
  states::Bloom& options = state.bloom_options;
  options.bloom.diffusion_amount.value = 0;
  options.bloom.brightness_amplify.value = 0;
  options.falloff.value = 0;
  options.lights_mask_level.value = 0;
  options.impact.value = 100;
  options.edges_mask.details_radius.value = 100;
  options.edges_mask.edge_radius = 0;
  options.edges_mask.edge_width = 2;
  options.edges_mask.edge_strength = 0.2f;
  options.mask_view.mode = true;

  const Picture base(step.width, step.height, [&](int x, int y) { return model::box_average(step, x, y); });
  const Picture edges = sharpest_edges(base, 2, 0.2);
  const Picture expected(step.width, step.height, [&](int x, int y) {
    const Rgb working = model::rgb_of(base.at(x, y));
    const Rgb light = working * model::luma_601(model::clamped(1.0 - working));
    return model::pixel_of(model::clamped(light * std::max(edges.at(x, y).r, edges.at(x, y).g)));
  });
  // The light and the edges pass through half floats.
  EXPECT_TRUE(is_near(render(FilmBloomKernel(device(), state), step), expected, 1e-3f));
}

TEST(Bloom, GlowsAroundALightButNotInItNorBeyondTheMask) {
  const Picture light(64, 2, [](int x, int) { return grey(std::abs(x - 32) < 4 ? 1 : 0); });
  State state;
  state.bloom_options.bloom.diffusion_amount.value = 10;
  state.bloom_options.edges_mask.details_radius.value = 100;
  FilmBloomKernel stage(device(), state);
  stage.set_overscan_mask(upload(Picture(64, 2, [](int x, int) { return grey(x < 32 ? 0 : 1); })));
  const Picture result = render(stage, light);
  EXPECT_GT(result.at(37, 1).g, 0.1f);
  EXPECT_GT(result.at(37, 1).g, 2 * result.at(41, 1).g);
  for (const int x : {27, 33, 60}) EXPECT_TRUE(is_near(result.at(x, 1), light.at(x, 1), 1e-5f)) << x;
}

TEST(Bloom, StaysFinite) {
  State state;
  state.bloom_options.basic_size = 2;
  for (const Picture& picture : {Picture(1, 1, grey(-1)), model::extreme_picture()}) {
    EXPECT_TRUE(is_finite(render(FilmBloomKernel(device(), state), picture)));
  }
}

}  // namespace
}  // namespace vantorel::testing
