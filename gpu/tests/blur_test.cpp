/*
 * Checks the device's blurs against plain CPU models of the same arithmetic. Expected pictures
 * come from taps made by bell or spline, which are then applied in a row pass and a column pass.
 * FastBlur is modelled by paired_pass, UnaryKernel and GaussianBlur by channel_pass through
 * convolved. The two models treat edges differently, so one cannot stand in for the other. The
 * spline weights and the box blur are compared as bare numbers instead.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "vantorel/gpu/blur_weights.h"
#include "vantorel/gpu/fast_blur.h"
#include "vantorel/gpu/gaussian_blur.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

using Taps = std::vector<float>;

/// Each pass through half floats may lose 2^-11 of a value near 1.
constexpr float half_tolerance = 2e-3f;

// The count should be odd: 7 gives offsets -3 to 3, but 6 gives the same seven taps because the
// division truncates. The taps are scaled to add up to 1.
Taps normalized_taps(int count, const std::function<double(double)>& shape) {
  Taps taps;
  for (int offset = -count / 2; offset <= count / 2; ++offset)
    taps.push_back(static_cast<float>(shape(offset)));
  const float sum = std::accumulate(taps.begin(), taps.end(), 0.0f);
  for (float& tap : taps) tap /= sum;
  return taps;
}

Taps bell(int count, double sigma) {
  return normalized_taps(count, [=](double d) { return std::exp(-d * d / (2 * sigma * sigma)); });
}

Taps spline(int count, double scale) {
  return normalized_taps(count, [=](double d) { return model::quadratic_spline(d / scale); });
}

// Models a pass that reads two neighbouring taps with one linear sample. The number of taps on
// each side must be odd, as in 7, 19 or 35 taps; with 5 the loop would stop after one pair and
// drop the outermost tap.
Picture paired_pass(const Picture& in, const Taps& taps, int dx, int dy) {
  return {in.width, in.height, [&](int x, int y) {
            Pixel sum{0, 0, 0, 0};
            for (std::size_t i = 0, centre = taps.size() / 2; i < centre; i += 2) {
              // Both signs of the offset read the centre, so each takes half of it. With a centre
              // tap of 0.4 and a neighbour of 0.2, the weight is 0.2 + 0.2 = 0.4 and the offset
              // 0.2 / 0.4 = 0.5, and the two samples together give the centre its 0.4 and each
              // neighbour its 0.2.
              const double weight = taps[centre + i] * (i == 0 ? 0.5 : 1) + taps[centre + i + 1];
              const double offset = static_cast<double>(i) + taps[centre + i + 1] / weight;
              for (const double d : {offset, -offset}) {
                const double u = x + d * dx, v = y + d * dy;
                const bool inside = u >= 0 && u <= in.width - 1 && v >= 0 && v <= in.height - 1;
                // A sample outside the picture is replaced by the pixel being blurred, not by the
                // nearest edge pixel. Its weight still counts, so the total stays the same at the
                // borders.
                sum = sum + model::bilinear(in, inside ? u : x, inside ? v : y) * weight;
              }
            }
            return sum;
          }};
}

TEST(FastBlur, MatchesItsTapsAtEveryResolution) {
  using enum FastBlur::Mode;
  // Sigma follows the radius at the reduced resolution: radius 49 at a downscale of 4 is 12.25,
  // doubled to the 24.5 in the last row. Radii 24 and 25 lie on either side of the step from full
  // to half resolution. In the spline mode, radius 2 still expects a bell, and radius 3 a real
  // spline.
  const double root2 = std::sqrt(2.0);
  const struct {
    float radius;
    FastBlur::Mode mode;
    Taps taps;
    int downscale, width, height;
  } cases[] = {{2, gaussian, bell(7, 4 / root2 / 3), 1, 11, 7},
               {2, gaussian, bell(7, 4 / root2 / 3), 1, 1, 1},
               {2, quadratic_spline, bell(19, 4 / root2), 1, 11, 3},
               {3, quadratic_spline, spline(27, 11), 1, 15, 2},
               {24, gaussian, bell(67, 48 / root2 / 3), 1, 5, 2},
               {25, gaussian, bell(35, 25 / root2 / 3), 2, 13, 7},
               {49, gaussian, bell(35, 24.5 / root2 / 3), 4, 17, 3}};
  for (const auto& c : cases) {
    const Picture source = random_picture(c.width, c.height);
    Picture expected = source;
    if (c.downscale > 1) {
      // A height of 3 divided by 4 is 0, so at least one row is kept.
      expected = model::resampled(source, c.width / c.downscale, std::max(c.height / c.downscale, 1));
    }
    expected = paired_pass(paired_pass(expected, c.taps, 1, 0), c.taps, 0, 1);
    if (c.downscale > 1) expected = model::resampled(expected, c.width, c.height);

    // Made with another radius first, so that set_radius has to replace everything derived from
    // it.
    FastBlur blur(device(), 100, c.mode);
    blur.set_radius(c.radius);
    EXPECT_TRUE(is_near(render_in_place(blur, source), expected, half_tolerance)) << "radius " << c.radius;
  }
}

TEST(FastBlur, CopiesAtRadiusZeroAndStaysFiniteBeyondHalfFloats) {
  // These values go far beyond 65504, the largest half float. The zero tolerance at radius 0
  // therefore demands a copy that bypasses half floats.
  const Picture source = random_picture(5, 3, -1e6f, 1e6f);
  EXPECT_TRUE(is_near(render(FastBlur(device(), 0), source), source, 0));
  for (const float radius : {1e-30f, 2.0f, 30.0f})
    EXPECT_TRUE(is_finite(render(FastBlur(device(), radius), source)));
}

/// The last tap goes unused, and at a border the taps half the kernel apart drop out together.
Picture channel_pass(const Picture& in, const Taps& taps, VNTL_EdgeMode mode, bool rows) {
  const int reach = static_cast<int>(taps.size() / 2);
  const int count = rows ? in.width : in.height;
  return {in.width, in.height, [&](int x, int y) {
            Pixel sum{0, 0, 0, 0};
            const int centre = rows ? x : y;
            for (int d = -reach; d < reach; ++d) {
              int at = centre + d;
              const int partner = d < 0 ? at + reach : at - reach;
              const bool outside = std::min(at, partner) < 0 || std::max(at, partner) >= count;
              // With 5 taps the reach is 2. At pixel 1, offset -2 reads pixel -1 and is skipped,
              // and so is its partner at offset 0, although that one lies inside. The remaining
              // taps are not scaled up to make good the loss.
              if (mode == VNTL_ADDRESS_BORDER && outside) continue;
              // The mirror differs at the two ends: with 7 pixels, -1 reads pixel 1, but 7 reads
              // pixel 6, so only the far edge is repeated.
              if (mode == VNTL_ADDRESS_WRAP) at = at < count ? std::abs(at) : 2 * count - 1 - at;
              sum = sum + (rows ? in.at(at, y) : in.at(x, at)) * taps[d + reach];
            }
            return sum;
          }};
}

Picture convolved(const Picture& in, const Taps& taps, VNTL_EdgeMode mode = VNTL_ADDRESS_CLAMP) {
  return channel_pass(channel_pass(in, taps, mode, true), taps, mode, false);
}

TEST(UnaryKernel, ConvolvesUnderEveryEdgeMode) {
  const Picture source = random_picture(7, 5);
  for (const VNTL_EdgeMode mode : {VNTL_ADDRESS_CLAMP, VNTL_ADDRESS_BORDER, VNTL_ADDRESS_WRAP}) {
    // The 9 is the unused last tap and would spoil the result if it were read; the others differ,
    // so a reversed kernel shows too. A single tap has a reach of 0, which makes the expected
    // picture all zeros.
    for (const Taps& taps : {Taps{0.1f, 0.2f, 0.4f, 0.3f, 9}, Taps{1}}) {
      const auto weights = [](std::size_t, Taps& out, const std::any& data) {
        out = std::any_cast<Taps>(data);
        return 1.0f;
      };
      const Picture expected = convolved(source, taps, mode).map([](Pixel p) { return p * 4; });
      EXPECT_TRUE(
          is_near(render(UnaryKernel(device(), {weights, weights, taps, 2, mode}), source), expected, 1e-5f))
          << "mode " << mode;
    }
  }
}

TEST(GaussianBlur, BlursEachChannelAtItsOwnResolutionAndKeepsTheRest) {
  for (const auto& [width, height] : {std::pair{13, 9}, std::pair{1, 1}}) {
    const Picture source = random_picture(width, height);
    const Picture red = convolved(source, bell(7, 1));
    const Picture blue = convolved(source, bell(15, 2.5));
    // Green has radius 18 and is blurred at half size, where the radius is 9 and sigma, half of
    // that, 4.5. Red and blue stay at full size with sigmas 1 and 2.5.
    const Picture small = model::resampled(source, std::max(width / 2, 1), std::max(height / 2, 1));
    const Picture green = convolved(small, bell(23, 4.5));
    // What the destination held stays in the channels that are not blurred.
    for (const bool in_place : {true, false}) {
      const Picture before = in_place ? source : random_picture(width, height, 0, 1, 2);
      const Picture expected(width, height, [&](int x, int y) {
        // Positions scale without a half-texel shift: at width 13 the small picture is 6 wide, and
        // x = 12 reads 12 * 6 / 13 = 5.54.
        const Pixel enlarged = model::bicubic(green, 1.0 * x * green.width / source.width,
                                              1.0 * y * green.height / source.height);
        return Pixel{red.at(x, y).r, enlarged.g, blue.at(x, y).b, before.at(x, y).a};
      });
      GaussianBlur blur(device(), 1);
      blur.set_radius({2, 18, 5, 0});
      const Texture destination = upload(before);
      blur.process(in_place ? destination : upload(source), destination);
      const Picture blurred = download(destination);
      EXPECT_TRUE(is_near(blurred, expected, 1e-5f)) << (in_place ? "in place" : "apart");

      // Unlike FastBlur at radius 0, this must leave the destination alone rather than copy the
      // source into it.
      blur.set_radius({0, 0, 0, 0});
      blur.process(upload(source), destination);
      EXPECT_TRUE(is_near(download(destination), blurred, 0)) << "with nothing to blur";
    }
  }
}

TEST(GaussianBlur, WorksOnTransformedValues) {
  const Picture source = random_picture(5, 4);
  for (const VNTL_TransformType type : {VNTL_log_linear, VNTL_pow_linear}) {
    const bool log = type == VNTL_log_linear;
    const Picture mapped = source.map([&](Pixel p) {
      // Only green is transformed, blurred and mapped back. In the log case 0.5 becomes 2^-0.5 and
      // returns as (-0.5 + 2) / 3 = 0.5.
      p.g = log ? std::exp2(3 * p.g - 2) : std::pow(p.g, 3.0f);
      return p;
    });
    const Picture expected = convolved(mapped, bell(7, 1)).map([&](Pixel p) {
      p.g = log ? (std::log2(p.g) + 2) / 3 : std::cbrt(p.g);
      return p;
    });
    GaussianBlur blur(device(), {2, 2, 2, 2},
                      {type, {5, 3, 5, 5}, {1, 2, 1, 1}, {false, true}, VNTL_Forward});
    EXPECT_TRUE(is_near(render(blur, source), expected, 1e-5f)) << "type " << type;
    EXPECT_TRUE(is_finite(render(blur, random_picture(5, 4, -1e20f, 1e20f))));
    // In the log case -100 becomes 2^-302, which is zero as a float, and the logarithm of zero is
    // not finite.
    EXPECT_TRUE(is_finite(render(blur, Picture(2, 2, grey(-100)))));
  }
}

TEST(BlurWeights, SplineHasItsPeakAndItsLengths) {
  EXPECT_EQ(quadratic_spline_weights(0), Taps{1});
  EXPECT_EQ(quadratic_spline_weights(0.5f).size(), 15U);
  const Taps taps = quadratic_spline_weights(2);
  ASSERT_EQ(taps.size(), 15U);
  for (std::size_t i = 0; i < taps.size(); ++i) EXPECT_NEAR(taps[i], spline(15, 2)[i], 1e-6f);
}

TEST(BoxBlur, AveragesWithTheEdgesRepeated) {
  const Taps values{3, 6, 0, 9, 12, 3};
  // Read as two rows of three. Horizontally at radius 1 the first value is (3 + 3 + 6) / 3 = 4;
  // vertically at radius 2 it is (3 + 3 + 3 + 9 + 9) / 5 = 5.4.
  const struct {
    bool rows;
    int radius;
    Taps expected;
  } cases[] = {{true, 0, values},
               {true, 1, {4, 3, 2, 10, 8, 6}},
               {false, 1, {5, 8, 1, 7, 10, 2}},
               {false, 2, {5.4f, 8.4f, 1.2f, 6.6f, 9.6f, 1.8f}}};
  const std::size_t length = values.size() * sizeof(float);
  for (const auto& c : cases) {
    const Memory output = MemoryHolder::Make(device().queue, length);
    Function(device(), c.rows ? "box_blur_horizontal_kernel" : "box_blur_vertical_kernel")
        .launch({3, 2}, MemoryHolder::Make(device().queue, values.data(), length), output, 3, 2, c.radius);
    Taps actual(values.size());
    ASSERT_FALSE(output->get_bytes(actual.data(), length));
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], c.expected[i], 1e-5f);
  }
}

}  // namespace
}  // namespace vantorel::testing
