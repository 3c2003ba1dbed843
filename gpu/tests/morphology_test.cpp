#include "vantorel/gpu/morphology.h"

#include <algorithm>

#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

/// Over a square window, which the last column and row centre one pixel beyond the edge.
Picture extreme(const Picture& in, int size, bool maximum) {
  const auto pass = [&](const Picture& from, int dx, int dy) {
    return Picture(in.width, in.height, [&](int x, int y) {
      if (x > 0 && x == in.width - 1) ++x;
      if (y > 0 && y == in.height - 1) ++y;
      Pixel result = maximum ? Pixel{0, 0, 0, 0} : Pixel{1, 1, 1, 1};
      for (int i = -size; i <= size; ++i) {
        const Pixel& tap = from.at(x + i * dx, y + i * dy);
        for (int c = 0; c < 4; ++c)
          result[c] = maximum ? std::max(result[c], tap[c]) : std::min(result[c], tap[c]);
      }
      return result;
    });
  };
  return pass(pass(in, 1, 0), 0, 1);
}

TEST(MorphKernel, DilatesAndErodesOnceForEachIteration) {
  const struct {
    int width, height, size, iterations;
  } cases[] = {{9, 7, 0, 1}, {9, 7, 2, 1}, {9, 7, 1, 2}, {1, 1, 1, 1}, {3, 2, 1, 0}};
  for (const auto& c : cases) {
    const Picture source = random_picture(c.width, c.height, -0.5f, 1.5f);
    // Apart from the source, a later iteration must build on the destination that the one before it wrote.
    for (const bool in_place : {true, false}) {
      const Picture before = in_place ? source : random_picture(c.width, c.height, -0.5f, 1.5f, 2);
      for (const bool dilate : {true, false}) {
        Picture expected = c.iterations == 0 ? before : source;
        for (int i = 0; i < c.iterations; ++i) expected = extreme(expected, c.size, dilate);
        const Texture destination = upload(before);
        const Texture input = in_place ? destination : upload(source);
        if (dilate) {
          DilateKernel(device(), c.size, c.iterations).process(input, destination);
        } else {
          ErodeKernel(device(), c.size, c.iterations).process(input, destination);
        }
        EXPECT_TRUE(is_near(download(destination), expected, 1e-3f))  // Half-float scratch.
            << "size " << c.size << ", iterations " << c.iterations << (in_place ? ", in place" : "");
      }
    }
  }
}

TEST(SaturationAverage, SpreadsChromaAndKeepsLightnessAndAlpha) {
  // Between two greys, pure red (L* 53.23, a* 80.11, b* 67.22) keeps a third of its chroma.
  const Picture source(3, 1, [](int x, int) { return x == 1 ? Pixel{1, 0, 0, 0.5f} : grey(0.2f); });
  const Pixel centre = render(SaturationAverage(device(), 1), source).at(1, 0);
  EXPECT_TRUE(is_near(centre, {0.7071f, 0.4246f, 0.3530f, 0.5f}, 2e-3f));

  const Picture flat(1, 1, Pixel{0.8f, 0.02f, 0.4f, 0.25f});
  EXPECT_TRUE(is_near(render(SaturationAverage(device(), 2), flat), flat, 3e-3f));
  EXPECT_TRUE(
      is_near(render(SaturationAverage(device(), 1), Picture(1, 1, grey(4))), Picture(1, 1, grey(1)), 1e-3f));
}

}  // namespace
}  // namespace vantorel::testing
