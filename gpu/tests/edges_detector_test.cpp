#include "vantorel/gpu/edges_detector.h"

#include <algorithm>
#include <cmath>

#include "vantorel/gpu/fast_blur.h"
#include "vantorel/gpu/function.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

double luma(const Pixel& p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

Picture derivative(const Picture& in, double radius, double strength) {
  return {in.width, in.height, [&](int x, int y) {
            const auto tap = [&](int i, int j) {
              return luma(model::filtered(in, x / std::max(in.width - 1.0, 1.0) + i * radius / in.width,
                                          y / std::max(in.height - 1.0, 1.0) + j * radius / in.height));
            };
            double across = 0, down = 0;
            for (int k = -1; k <= 1; ++k) {
              across += tap(1, k) - tap(-1, k);
              down += tap(k, 1) - tap(k, -1);
            }
            const double gain = strength * std::min(std::exp(1 - std::pow(luma(in.at(x, y)), 2)), 1.0);
            const double r = across * across * gain, g = down * down * gain;
            const auto out = [](double value) { return static_cast<float>(std::min(3 * value, 1.0)); };
            return Pixel{out(r), out(g), r * g > 0.02 ? 1 : out(r * g), out(r * g)};
          }};
}

TEST(EdgesDetector, TakesTheSquaredDifferencesOfTheSidesOfItsTaps) {
  // Taps 2 pixels either side of pixel 3 of 8 fall at 0.93 and 4.93 pixels, clear of a step between 3 and 4:
  // a difference of 3 across, squared and tripled. A flat picture differs by exactly nothing, at any gain.
  const Picture across(8, 3, [](int x, int) { return grey(x < 4 ? 0 : 1); });
  const Picture down(3, 8, [](int, int y) { return grey(y < 4 ? 0 : 1); });
  const struct {
    Picture picture;
    float strength;
    int x, y;
    Pixel expected;
  } cases[] = {{across, 1 / 27.0f, 3, 1, {1, 0, 0, 0}},
               {across, 1 / 54.0f, 3, 1, {0.5f, 0, 0, 0}},
               {down, 1 / 27.0f, 1, 3, {0, 1, 0, 0}},
               {Picture(8, 3, grey(0.7f)), 1e12f, 3, 1, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    const Texture edges = blank_texture(c.picture.width, c.picture.height);
    Function(device(), "kernel_derivative_edges").apply(upload(c.picture), edges, 2.0f, c.strength);
    EXPECT_TRUE(is_near(download(edges).at(c.x, c.y), c.expected, 1e-6f)) << "case " << &c - cases;
  }
}

TEST(EdgesDetector, BlursDifferentiatesSmoothsAndResamples) {
  // A bright corner, beyond white so that its edges fade.
  const Picture corner(9, 7, [](int x, int y) {
    return x > 3 && y > 2 ? Pixel{1.2f, 1.8f, 0.5f} : grey(0.1f);
  });
  const auto scratch = [](int width, int height, TextureDesc::PixelFormat format) {
    return TextureDesc{.width = static_cast<std::size_t>(width),
                       .height = static_cast<std::size_t>(height),
                       .pixel_format = format,
                       .mem_flags = TextureDesc::device_only};
  };
  // At the source's size the resample still moves back by a tenth of a pixel, into a destination of the kind
  // of the detector's own edges as into one of the kind of the picture that it blurs.
  const struct {
    Picture source;
    TextureDesc destination;
  } cases[] = {{corner, scratch(5, 4, TextureDesc::PixelFormat::rgba32float)},
               {Picture(1, 1, grey(0.5f)), scratch(5, 4, TextureDesc::PixelFormat::rgba32float)},
               {corner, scratch(9, 7, TextureDesc::PixelFormat::rgba16float)},
               {corner, scratch(9, 7, TextureDesc::PixelFormat::rgba32float)}};
  for (const auto& c : cases) {
    const Picture edges = derivative(render(FastBlur(device(), 2.5f), c.source), 1.5, 0.05);
    const int width = static_cast<int>(c.destination.width), height = static_cast<int>(c.destination.height);
    const Picture expected = model::resampled(render(FastBlur(device(), 1), edges), width, height);
    const Texture destination = c.destination.make(device().queue);
    EdgesDetector(device(), {0.9f, 1, 1.5f, 0.05f}).process(upload(c.source), destination);
    // Half-float scratch, and hardware that filters with 8 fractional bits.
    EXPECT_TRUE(is_near(download(destination), expected, 1e-2f)) << "case " << &c - cases;
  }
}

}  // namespace
}  // namespace vantorel::testing
