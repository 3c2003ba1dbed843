/*
 * Works out in double precision what the colour head should give, and compares the stage with it.
 * A colour is shifted by the three filters, brought back towards its own lightness, toned in three
 * luma bands, brought back again, and blended over the original. The same sliders feed both the
 * formula and, through `state_of`, the kernel's state. The second test adds an overscan mask,
 * which scales the change channel by channel.
 */
#include "vantorel/framework/stages/color_head.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

const Rgb d65{95.047, 100, 108.883};

/// The three values from which L*, a* and b* are made; L* is linear in the middle one.
Rgb lab_roots(const Rgb& color) {
  // The matrix and the white are both on a scale of 100, so white gives about 1 in each value:
  // (21.26 + 71.52 + 7.22) / 100 for the middle one.
  const Rgb xyz = transformed({{{41.24, 35.76, 18.05}, {21.26, 71.52, 7.22}, {1.93, 11.92, 95.05}}},
                              color.apply(srgb_decoded)) /
                  d65;
  return xyz.apply([](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; });
}

// Moves the lightness of `color` towards that of `reference`, all the way at an amount of 1. The
// same shift is added to all three roots, so their differences, and with them a* and b*, stay as
// they were until the final clamp.
Rgb exposed_like(const Rgb& color, const Rgb& reference, double amount) {
  const Rgb roots = lab_roots(color) + amount * (lab_roots(reference)[1] - lab_roots(color)[1]);
  const Rgb xyz =
      roots.apply([](double f) { return f * f * f > 0.008856 ? f * f * f : (f - 16.0 / 116) / 7.787; });
  const Rgb light =
      transformed({{{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}}},
                  xyz * d65 / 100.0);
  return clamped(light.apply(srgb_encoded));
}

struct Sliders {
  float yellow = 0, magenta = 0, cyan = 0, preserve_exposure = 100, opacity = 100;
  bool preserve_density = false, toning = false;
  float shadows = 0, midtones = 0, highlights = 0;
};

Rgb filtered(const Rgb& color, const Sliders& s, const Rgb& mask = {1, 1, 1}) {
  // The opacity acts twice on either path: squared here, and inside `blend_normal` otherwise.
  const auto blended = [&](const Rgb& top, double opacity) {
    return s.preserve_density ? mix(color, with_luma(top, luma_601(color)), opacity * opacity)
                              : blend_normal(color, top, opacity);
  };
  // The rows are red, green and blue, the columns yellow, magenta and cyan. A yellow of 50 adds
  // 227 * 50 / (255 * 50 * 3), about 0.3, to blue and hardly anything to red.
  const Rgb offset =
      transformed({{{6, 28, 226}, {28, 231, 52}, {227, 28, 21}}}, {s.yellow, s.magenta, s.cyan});
  const Rgb base =
      blended(exposed_like(color + offset / (255.0 * 50 * 3), color, s.preserve_exposure / 100), 1);

  const struct {
    double centre, width, temperature;
  } bands[] = {
      {0.5, 0.2, s.midtones * 0.0065}, {-0.05, 0.3, s.shadows * 0.008}, {1, 0.2, s.highlights * 0.008}};
  Rgb toned = base;
  for (const auto& band : bands) {
    // The weight is taken from `base`, not from what the earlier bands made of it. A luma of 0.5
    // gives the midtones 1, the shadows about 0.19 and the highlights about 0.04. Each band mixes
    // over the result of the one before, so their order counts.
    const double weight = std::exp(-0.5 * std::pow((luma_709(base) - band.centre) / band.width, 2));
    toned = clamped(mix(toned, white_balanced(base, s.toning ? band.temperature : 0, 0), weight));
  }
  return blended(color + mask * (exposed_like(toned, color, s.preserve_exposure / 100) - color),
                 s.opacity / 100);
}

State state_of(const Sliders& sliders) {
  State state;
  states::ColorHead& head = state.print_options.color_head;
  head.yellow.value = sliders.yellow;
  head.magenta.value = sliders.magenta;
  head.cyan.value = sliders.cyan;
  head.preserve_exposure.value = sliders.preserve_exposure;
  head.blending.opacity.value = sliders.opacity;
  head.preserve_density = sliders.preserve_density;
  states::SplitToning& toning = state.print_options.toning;
  toning.enabled = sliders.toning;
  toning.shadows.value = sliders.shadows;
  toning.midtones.value = sliders.midtones;
  toning.highlights.value = sliders.highlights;
  return state;
}

// The steep toe of sRGB magnifies the rounding of two trips through L*a*b*.
constexpr float tolerance = 1e-4f;

TEST(ColorHead, FiltersAndTones) {
  const struct {
    const char* name;
    Sliders sliders;
  } cases[] = {
      {"toning is off", {.shadows = 100, .midtones = 100, .highlights = 100}},
      {"filters", {20, -35, 50, 40, 70}},
      {"toning", {.toning = true, .shadows = -80, .midtones = 30, .highlights = 100}},
      {"all of it at the same density", {-50, 10, 25, 0, 80, true, true, 60, -100, -40}},
  };
  for (const auto& c : cases) {
    ColorHeadKernel stage(device(), state_of(c.sliders));
    EXPECT_TRUE(follows(
        stage, [&](const Rgb& color) { return filtered(color, c.sliders); }, tolerance))
        << c.name;
  }
}

TEST(ColorHead, HeedsAMaskThatIsWiderAndHigherThanOneTexel) {
  constexpr Sliders sliders{30, 0, -30};
  const Picture source = random_picture(5, 4);
  for (const Picture& mask : {random_picture(5, 4, 0, 1, 2), Picture(5, 1), Picture(1, 4)}) {
    ColorHeadKernel stage(device(), state_of(sliders));
    stage.set_overscan_mask(upload(mask));
    // Only the mask with as many pixels as the source counts. One that is a single texel high or
    // wide is expected to act like a mask of ones.
    const bool applies = mask.pixels.size() == source.pixels.size();
    const Picture expected(5, 4, [&](int x, int y) {
      const Pixel& pixel = source.at(x, y);
      return pixel_of(filtered(rgb_of(pixel), sliders, rgb_of(applies ? mask.at(x, y) : grey(1))), pixel.a);
    });
    EXPECT_TRUE(is_near(render_in_place(stage, source), expected, tolerance))
        << mask.width << 'x' << mask.height;
  }
}

}  // namespace
}  // namespace vantorel::testing
