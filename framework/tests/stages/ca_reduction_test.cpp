#include "vantorel/framework/stages/ca_reduction.h"

#include <string>
#include <utility>
#include <vector>

#include "color_model.h"
#include "vantorel/gpu/morphology.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

constexpr Pixel fringe{0.35f, 0.3f, 0.9f, 0.7f};

/// White, a blue fringe, dark grey, and far from any highlight the same blue again.
Picture fringed_edge() {
  return {32, 3, [](int x, int) { return x < 8 ? grey(1) : x < 10 || x >= 26 ? fringe : grey(0.1f); }};
}

float blueness(const Pixel& pixel) { return pixel.b - pixel.g; }

/// A colour with the lightness of one and the chroma of another.
Pixel with_chroma_of(const Pixel& lightness, const Pixel& chroma) {
  const model::Rgb light = model::lab_of(model::rgb_of(lightness)),
                   other = model::lab_of(model::rgb_of(chroma));
  return model::pixel_of(model::rgb_of_lab({light[0], other[1], other[2]}), lightness.a);
}

/// A picture's pixel as a kernel reads it for a picture of another size.
Pixel sampled(const Picture& picture, int width, int height, int x, int y) {
  if (picture.width == width && picture.height == height) return picture.at(x, y);
  return model::bilinear(picture, x / (width - 1.0) * (picture.width - 1),
                         y / (height - 1.0) * (picture.height - 1));
}

/// Each pixel with the mean chroma of the `size` pixels on either side, along the rows and then along the
/// columns. The last column and row centre their window one pixel beyond the edge.
Picture chroma_averaged(const Picture& picture, int size) {
  const auto pass = [&](const Picture& from, int dx, int dy) {
    return Picture(from.width, from.height, [&](int x, int y) {
      const Pixel& own = from.at(x, y);
      if (x > 0 && x == from.width - 1) ++x;
      if (y > 0 && y == from.height - 1) ++y;
      model::Rgb sum(3);
      for (int i = -size; i <= size; ++i)
        sum += model::lab_of(model::rgb_of(from.at(x + i * dx, y + i * dy)));
      const model::Rgb lab = model::lab_of(model::rgb_of(own));
      return model::pixel_of(model::rgb_of_lab({lab[0], sum[1] / (2 * size + 1), sum[2] / (2 * size + 1)}));
    });
  };
  return pass(pass(picture, 1, 0), 0, 1);
}

TEST(CAReduction, TakesTheColourOutOfAFringeAndOfNothingElse) {
  for (const float basic_size : {720.0f, 2.0f}) {
    State state;
    state.input.ca_reduction.basic_size = basic_size;
    CAReductionKernel stage(device(), state);
    const Picture result = render_in_place(stage, fringed_edge());
    EXPECT_LT(blueness(result.at(8, 1)), blueness(fringe) * 0.6f) << basic_size;
    EXPECT_EQ(result.at(8, 1).a, fringe.a);
    // The published matrices into L*a*b* and back are inverse to four digits.
    EXPECT_TRUE(is_near(result.at(27, 1), fringe, 1e-3f));
  }
}

TEST(CAReduction, OnlyClampsWithEitherSliderAtZero) {
  for (const auto slider : {&states::CAReduction::amount, &states::CAReduction::details}) {
    State state;
    (state.input.ca_reduction.*slider).value = 0;
    EXPECT_TRUE(is_near(render(CAReductionKernel(device(), state), fringed_edge()), fringed_edge(), 1e-3f));
    EXPECT_TRUE(
        is_near(render(CAReductionKernel(device(), state), Picture(1, 1, grey(3))).at(0, 0), grey(1), 1e-6f));
    EXPECT_TRUE(is_finite(render(CAReductionKernel(device(), state), model::extreme_picture())));
  }
}

TEST(CAReduction, MasksByHueHighlightAndEdge) {
  // A light of 0.75 is half way up the highlight ramp, and far enough below white for the full factor 1.5.
  // Edges that sum to 0.6 are half way up theirs.
  constexpr double near_highlight = 0.5 * 1.5, on_edge = 0.5, gain = 0.25 * 8;
  const double blue_excess = 0.8 - (0.886 * 0.4 + 0.114 * 0.8);
  const double blue_weight = 1 - 0.7 * std::pow(2 / 3.0, 3);
  // An orange has hue 1/12, so it is compared with a mix of two parts red and one part grey.
  const double orange_excess = 0.6 - (2 * 0.4 + 0.299 * 0.8 + 0.587 * 0.6 + 0.114 * 0.4) / 3;
  const double orange_weight = 1 - 0.7 * std::pow(1 / 12.0, 3);
  const auto mask_of = [&](const Pixel& color) {
    const Texture mask = blank_texture(1, 1);
    Function(device(), "kernel_ca_reduction_overlay")
        .apply(upload(Picture(1, 1, color)), mask, upload(Picture(1, 1, grey(0.2f))),
               upload(Picture(1, 1, grey(0.75f))), 0.5f, 0.25f);
    return download(mask).at(0, 0);
  };
  EXPECT_NEAR(mask_of({0.4f, 0.4f, 0.8f}).b,
              model::smoothstep(blue_excess * blue_weight * near_highlight * on_edge * gain), 1e-5);
  EXPECT_NEAR(mask_of({0.8f, 0.6f, 0.4f}).g,
              model::smoothstep(orange_excess * orange_weight * near_highlight * on_edge * gain), 1e-5);
  EXPECT_TRUE(is_near(mask_of({0.8f, 0.4f, 0.4f}), grey(0), 1e-6f));
}

// The generic kernel converts every tap of its window; the defringing's own passes convert each pixel once,
// which must give the same picture. Saturated and out-of-range colours make the clipping between the passes
// count, and the last row and column are placed as the generic kernel places them.
TEST(CAReduction, AveragesChromaAsTheGenericKernelDoes) {
  const Picture source(9, 7, [](int x, int y) {
    const float wave = static_cast<float>((x * 5 + y * 3) % 7) / 6;
    return Pixel{wave, 1 - wave, x == 4 ? 1.6f : static_cast<float>(y) / 6,
                 0.25f * static_cast<float>(x % 4)};
  });
  // Near a fringe everywhere, so that every texel is worked out.
  const Texture near = upload(Picture(source.width, source.height, grey(1)));
  for (const std::size_t size : {1, 3}) {
    const Texture picture = upload(source);
    average_chroma(device(), picture, near, size);
    // Within the generic kernel's half-float scratch.
    EXPECT_TRUE(is_near(download(picture), render(SaturationAverage(device(), size), source), 2e-3f)) << size;
  }
}

// Pure blue beside white is so strong a fringe that its mask is full even at half the default amount. So the
// fringe and its neighbours take the chroma of their window in the working picture alone, and the sizes of
// both show in every one of them.
TEST(CAReduction, GivesAFringeTheChromaOfItsWindowAtTheWorkingSize) {
  const struct {
    float basic_size, details;
    int working_width, working_height, window;
  } cases[] = {
      // Details of 3 pixels: ceil(3 / 2) + 1.
      {720, 50, 40, 6, 3},
      // 5.4 pixels: ceil(2.7) + 1.
      {720, 90, 40, 6, 4},
      // 4 of the picture's 6 lines: its width too is cut to two thirds, and rounded down.
      {4, 50, 26, 4, 3},
  };
  const Picture picture(40, 6, [](int x, int) {
    return x < 12 ? grey(1) : x < 15 ? Pixel{0, 0, 1} : grey(0.1f);
  });
  for (const auto& c : cases) {
    State state;
    state.input.ca_reduction.basic_size = c.basic_size;
    state.input.ca_reduction.details.value = c.details;
    const Picture result = render(CAReductionKernel(device(), state), picture);
    const Picture average =
        chroma_averaged(model::resampled(picture, c.working_width, c.working_height), c.window);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 11; x <= 15; ++x) {
        const Pixel chroma = sampled(average, picture.width, picture.height, x, y);
        EXPECT_TRUE(is_near(result.at(x, y), with_chroma_of(picture.at(x, y), chroma), 1e-3f))
            << "basic size " << c.basic_size << ", details " << c.details << " at " << x << ", " << y;
      }
    }
  }
}

// The mask's channels weigh 1.1, 0.8 and 1.1 towards a full correction at 1, and none at 0.5 or less.
TEST(CAReduction, MovesChromaTowardsTheAverageByTheWeightedMask) {
  const Pixel own{0.3f, 0.5f, 0.7f, 0.6f}, average{0.7f, 0.4f, 0.2f};
  const struct {
    Pixel mask;
    double sum;
  } cases[] = {{{0.6f, 0, 0}, 0.66},      {{0, 0.9f, 0}, 0.72}, {{0, 0, 0.8f}, 0.88},
               {{0.2f, 0.2f, 0.2f}, 0.6}, {grey(0.4f), 1.2},    {grey(0), 0}};
  const model::Rgb from = model::lab_of(model::rgb_of(own)), to = model::lab_of(model::rgb_of(average));
  for (const auto& c : cases) {
    const Texture result = blank_texture(1, 1);
    Function(device(), "kernel_ca_reduction")
        .apply(upload(Picture(1, 1, own)), result, upload(Picture(1, 1, c.mask)),
               upload(Picture(1, 1, average)));
    const model::Rgb lab = model::mix(from, to, model::smoothstep((c.sum - 0.5) / 0.5));
    const Pixel expected = model::pixel_of(model::rgb_of_lab({from[0], lab[1], lab[2]}), own.a);
    EXPECT_TRUE(is_near(download(result).at(0, 0), expected, 2e-5f)) << c.mask;
  }
}

constexpr int fringes_width = 60, fringes_height = 36;

Pixel soft_background(int x, int y) {
  return Pixel{0.2f + 0.01f * static_cast<float>(x), 0.3f, 0.5f - 0.01f * static_cast<float>(y)};
}

/// Blue beside white, `inwards` texels from the side away from the white.
Pixel fringe_beside_white(int inwards) { return inwards < 3 ? Pixel{0, 0, 1, 0.5f} : grey(1); }

// Far from the fringes the chroma average is skipped, and the pool's scratch keeps whatever it held. Where
// the correction reads the average, the picture must not change at all. A working picture smaller than the
// picture makes the correction read between texels.
void expect_averages_as_everywhere(const std::vector<std::pair<std::string, Picture>>& pictures) {
  const Picture decoy(fringes_width, fringes_height, [](int x, int y) {
    return Pixel{0.9f, static_cast<float>((x + y) % 3) / 2, 0.1f};
  });
  for (const auto& [name, picture] : pictures) {
    for (const float basic_size : {720.0f, 24.0f}) {
      for (const float details : {50.0f, 90.0f}) {
        State state;
        state.input.ca_reduction.basic_size = basic_size;
        state.input.ca_reduction.details.value = details;
        const auto everywhere = [&](const Picture& source) {
          return render(CAReductionKernel(device(), state, CAReductionKernel::Averaging::everywhere), source);
        };
        // Leaves the scratch that skipping reuses with the averages of another picture, not of this one.
        everywhere(decoy);
        const Picture near = render(CAReductionKernel(device(), state), picture);
        EXPECT_TRUE(is_near(near, everywhere(picture), 0))
            << name << ", basic size " << basic_size << ", details " << details;
      }
    }
  }
}

TEST(CAReduction, AveragesChromaNearTheFringesAsEverywhere) {
  const auto fringes = [](int period) {
    return Picture(fringes_width, fringes_height, [=](int x, int y) {
      const int u = (x + y / 9 * 3) % period;
      if (y % period >= 7) return soft_background(x, y);
      return u < 5 ? grey(1) : u < 8 ? fringe_beside_white(0) : grey(0.1f);
    });
  };
  expect_averages_as_everywhere({{"sparse", fringes(26)}, {"dense", fringes(11)}});
}

// The windows at the last column and row are placed one texel beyond them, so reach one texel less into the
// picture: the mask of what lies near a fringe must still cover all that they read.
TEST(CAReduction, AveragesChromaAsEverywhereForALargeRangeOfGapsToTheEdges) {
  // A highlight whose fringe lies `gap` texels from the right edge, and another as far from the bottom.
  const auto at_edges = [](int gap) {
    return Picture(fringes_width, fringes_height, [=](int x, int y) {
      const int from_edge = y >= 12 && y < 24   ? fringes_width - 1 - x
                            : x >= 20 && x < 40 ? fringes_height - 1 - y
                                                : fringes_width;
      const int inwards = from_edge - gap;
      return inwards < 0 ? grey(0.1f) : inwards < 11 ? fringe_beside_white(inwards) : soft_background(x, y);
    });
  };
  std::vector<std::pair<std::string, Picture>> pictures;
  for (int gap = 0; gap < 16; ++gap) pictures.emplace_back("gap " + std::to_string(gap), at_edges(gap));
  expect_averages_as_everywhere(pictures);
}

}  // namespace
}  // namespace vantorel::testing
