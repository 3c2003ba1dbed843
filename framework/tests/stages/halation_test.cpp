#include "vantorel/framework/stages/halation.h"

#include <functional>
#include <numeric>

#include "color_model.h"

namespace vantorel::testing {
namespace {

using model::Rgb;

/// On a flat picture every blur and window gives back what it got, which leaves the colour arithmetic.
Rgb flat_halation(const Rgb& in, const states::Halation& options) {
  const double scattering = options.global_diffusion.value * 0.015;
  const double amplitude = 1 / (options.power.value * 0.025 + 1);
  const double high = 0.05 + 0.0095 * options.exposure.high.value;
  const double mask = 1 - model::luma_601(Rgb(in / high).apply(model::smoothstep));

  Rgb a = model::clamped(in.apply(model::smoothstep) - in);
  a[0] = std::max(1.2 * a[0], a[1]);
  a[1] = std::min(0.892 * a[0], a[1]);
  const Rgb lit = in + std::pow(a, (1.87 - scattering / 1.8) / 1.2) * mask;
  const Rgb veiled = model::mix(lit, std::pow(lit, Rgb{0.2 * amplitude, 0.95, 1.1}),
                                model::dot(in, {0.631, 0.1845, 0.1845}) * scattering);
  Rgb added = model::clamped(model::mix(lit, veiled, std::pow(lit[0], 2.4)) - in);
  added[1] = std::lerp(0.732 * std::min(added[0], added[1]), added[1], added[0]);
  Rgb result = in + added;
  result[2] *= 1 - options.blue_compensation.value / 100 * added[0];
  return model::mix(in, result, options.opacity.value / 100);
}

TEST(Halation, FollowsItsFormulaOnFlatColours) {
  State strong;
  strong.halation_options.global_diffusion.value = 90;
  strong.halation_options.power.value = 10;
  strong.halation_options.blue_compensation.value = 70;
  strong.halation_options.exposure.high.value = 100;
  strong.halation_options.smoothness.value = 50;
  for (State state : {State(), strong}) {
    for (const Rgb& color : {Rgb{0.7, 0.65, 0.3}, Rgb{0.6, 0.75, 0.7}, Rgb{0.1, 0.1, 0.2}}) {
      const Picture picture(3, 2, model::pixel_of(color));
      const Rgb expected = flat_halation(color, state.halation_options);
      state.halation_options.mask_view.mode = false;
      EXPECT_TRUE(is_near(render(HalationKernel(device(), state), picture).at(1, 1),
                          model::pixel_of(expected), 2e-4f));
      state.halation_options.mask_view.mode = true;
      EXPECT_TRUE(is_near(render(HalationKernel(device(), state), picture).at(1, 1),
                          model::pixel_of(model::clamped(expected - color)), 2e-4f));
    }
  }
}

using Row = std::vector<double>;

/// The window of the morphology, `reach` pixels each way, clamped to the row.
Row windowed(const Row& row, int reach, double start, const double& (*pick)(const double&, const double&)) {
  const int width = static_cast<int>(row.size());
  Row out(row.size(), start);
  for (int x = 0; x < width; ++x) {
    for (int d = -reach; d <= reach; ++d) out[x] = pick(out[x], row[std::clamp(x + d, 0, width - 1)]);
  }
  return out;
}

/// A Gaussian blur of a picture whose rows are all `row`, taken where 2^(value x slope - 1) is, so that
/// highlights carry furthest. The taps end where the bell falls to 1e-8, and the last one is never applied.
Row spread(const Row& row, double radius, double slope) {
  const double sigma = radius / 2;
  const int count = std::max(static_cast<int>(std::ceil(std::sqrt(-2 * std::log(1e-8)) * sigma)) + 1,
                             4 * static_cast<int>(std::ceil(sigma + 1)) - 1) |
                    1;
  const int half = count / 2;
  Row taps(count);
  for (int i = 0; i < count; ++i) taps[i] = std::exp(-0.5 * std::pow((i - half) / sigma, 2));
  const double sum = std::accumulate(taps.begin(), taps.end(), 0.0);
  const int width = static_cast<int>(row.size());
  Row out(row.size());
  for (int x = 0; x < width; ++x) {
    double total = 0;
    for (int d = -half; d < half; ++d)
      total += taps[d + half] / sum * std::exp2(row[std::clamp(x + d, 0, width - 1)] * slope - 1);
    // The pass down the columns, which are all alike, loses the last tap too.
    out[x] = (std::log2(total * (1 - taps.back() / sum)) + 1) / slope;
  }
  return out;
}

/// The added light of halation over a picture whose rows are all `in`, at full opacity: each step on the
/// whole row, then the final layer pixel by pixel.
Picture halation_of(const Row& in, int height, const states::Halation& options) {
  const auto mapped = [](const RangedValue& slider) { return static_cast<double>(map_range(slider)); };
  const double low = mapped(options.exposure.low), high = mapped(options.exposure.high);
  const double smoothness = mapped(options.smoothness), power = mapped(options.power);
  const double scattering = mapped(options.global_diffusion);
  const auto each = [](Row row, const std::function<double(double)>& change) {
    std::ranges::transform(row, row.begin(), change);
    return row;
  };
  const auto blend = [&](const Row& base, const Row& top) {
    Row out(base.size());
    for (std::size_t x = 0; x < base.size(); ++x)
      out[x] = model::blend_normal(Rgb{base[x]}, Rgb{top[x]}, smoothness)[0];
    return out;
  };
  const auto eroded = [](const Row& row) { return windowed(row, 1, 1, std::min<double>); };

  // Resampling interpolates even at the same size, a tenth of a pixel back.
  Row shifted(in.size());
  for (std::size_t x = 0; x < in.size(); ++x) shifted[x] = 0.9 * in[x] + 0.1 * in[x == 0 ? 0 : x - 1];
  const Row resampled = blend(shifted, eroded(shifted));
  const double l = std::clamp(low, 0.0, 1.0), h = std::clamp(high, 0.0, 1.0);
  const Row dark = each(in, [&](double v) { return 1 - model::smoothstep((v - l) / (h - l)); });
  const Row mask = windowed(dark, static_cast<int>((1 - high) * 3) + 4, 0, std::max<double>);
  const Row light = each(resampled, [&](double v) { return model::smoothstep((v - low) / (1 - low)); });
  const Row veil = blend(in, eroded(resampled));

  const double red = mapped(options.local_diffusion) * (smoothness / 3 + 1) * (height / options.basic_size) +
                     scattering * 0.7734;
  const double green = red * mapped(options.hue);
  const Row mask_red = spread(mask, red, 6.35 * (power + 1));
  const Row mask_green = spread(mask, green, 4.35 * (power + 1));
  const Row light_red = spread(spread(light, red, 6.35 * (power + 1)), red * (power + 1), 3.35);
  const Row light_green = spread(spread(light, green, 4.35 * (power + 1)), green * (power + 1), 2.35);

  std::vector<Rgb> added_light(in.size());
  for (std::size_t x = 0; x < in.size(); ++x) {
    const Rgb source(in[x], 3);
    const double m = model::luma_601({mask_red[x], mask_green[x], mask[x]});
    const Rgb top{light_red[x], light_green[x], light[x]};
    Rgb a = model::clamped(Rgb{std::max({veil[x], top[0], in[x]}), std::max({veil[x], top[1], in[x]}),
                               std::max({veil[x], top[2], in[x]})} -
                           source);
    a[0] = std::clamp(std::max(1.2 * a[0], a[1]), 0.0, 1.0);
    a[1] = std::min(0.892 * a[0], a[1]);
    const Rgb lit = source + model::clamped(std::pow(a, (1.87 - scattering / 1.8) / 1.2)) * m;
    const Rgb veiled =
        model::mix(lit, model::clamped(std::pow(lit, Rgb{0.2 / (power - options.power.lo + 1), 0.95, 1.1})),
                   model::dot(source, {0.631, 0.1845, 0.1845}) * scattering);
    Rgb added = model::clamped(model::mix(lit, veiled, std::pow(lit[0], 2.4)) - source);
    added[1] = std::lerp(0.732 * std::min(added[0], added[1]), added[1], added[0]);
    added_light[x] = added;
  }
  return {static_cast<int>(in.size()), height, [&](int x, int) { return model::pixel_of(added_light[x]); }};
}

TEST(Halation, SpreadsByItsRadiiSlopesAndMask) {
  // A band of white on black. Outside it the light is the blurs' alone, and the mask's edge lies where its
  // dilation puts it; the slopes decide how far the light holds up.
  const Row band = [] {
    Row row(64, 0.0);
    std::fill(row.begin() + 24, row.begin() + 40, 1.0);
    return row;
  }();
  const struct {
    float basic_size, local_diffusion, smoothness, global_diffusion, hue, power, high;
  } cases[] = {
      // Radii 5.26 and 2.63, then half again; the mask dilated by 5.
      {4, 50, 60, 40, 50, 40, 60},
      // Radii 4.52 and 3.61, then two and a half times; the mask dilated by 6.
      {2, 25, 30, 10, 80, 80, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.basic_size);
    State state;
    states::Halation& options = state.halation_options;
    options.basic_size = c.basic_size;
    options.local_diffusion.value = c.local_diffusion;
    options.smoothness.value = c.smoothness;
    options.global_diffusion.value = c.global_diffusion;
    options.hue.value = c.hue;
    options.power.value = c.power;
    options.exposure.high.value = c.high;
    options.opacity.value = 100;
    options.mask_view.mode = true;
    const Picture picture(64, 2, [&](int x, int) { return grey(static_cast<float>(band[x])); });
    // The mask is kept in half floats.
    EXPECT_TRUE(
        is_near(render(HalationKernel(device(), state), picture), halation_of(band, 2, options), 5e-4f));
  }
}

TEST(Halation, SpreadsRedFurthestAndStopsAtTheMask) {
  const Picture light(36, 4, [](int x, int) { return grey(std::abs(x - 18) < 3 ? 1 : 0); });
  for (const float basic_size : {4.0f, 2.0f}) {
    State state;
    state.halation_options.basic_size = basic_size;
    state.halation_options.local_diffusion.value = 8;
    HalationKernel stage(device(), state);
    stage.set_overscan_mask(upload(Picture(36, 4, [](int x, int) { return grey(x < 18 ? 0 : 1); })));
    const Picture result = render_in_place(stage, light);
    const Pixel halo = result.at(23, 2);
    EXPECT_GT(halo.r, 0.1f);
    EXPECT_GT(halo.r, 1.3f * halo.g);
    EXPECT_GT(halo.g, halo.b);
    EXPECT_TRUE(is_near(result.at(13, 2), grey(0), 0));
  }
}

TEST(Halation, StaysFiniteWhenItsLimitsMeet) {
  State state;
  state.halation_options.exposure.low.value = 100;
  state.halation_options.exposure.high = {100, 0, 100, 0, 0.95f};
  state.halation_options.power.value = 100;
  state.halation_options.blue_compensation.value = 100;
  for (const Picture& picture : {Picture(1, 1, grey(0.95f)), model::extreme_picture()}) {
    EXPECT_TRUE(is_finite(render(HalationKernel(device(), state), picture)));
  }
}

}  // namespace
}  // namespace vantorel::testing
