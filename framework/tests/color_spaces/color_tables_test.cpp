/*
 * Checks four pairs of 65-per-side lookup tables in three ways: single texels against reference
 * numbers, the round trip of each pair along the grey axis, and the range, alpha and header of the
 * raw data. The first two find their texels through at(), which fixes the memory layout, and
 * read_grey() interpolates on top of it. The last walks the floats in order and also reads the
 * bytes just before them.
 */
#include "vantorel/framework/color_spaces/color_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantorel {
namespace {

// Red runs fastest, then green, then blue, with four floats a texel: (1, 2, 0) starts at float (2
// * 65 + 1) * 4 = 524. The indices must lie in 0 to 64, as nothing checks them.
const float* at(const StreamSpaceLut& table, int r, int g, int b) {
  return table.data + ((b * 65 + g) * 65 + r) * 4;
}

/// A grey as the stream transform reads it: trilinear between texel centres.
double read_grey(const StreamSpaceLut& table, double value) {
  // Texel i has its centre at (i + 0.5) / 65, so 0.5 lands exactly on texel 32. Values within half
  // a texel of either end take the end texel.
  const double position = std::clamp(value * 65 - 0.5, 0.0, 64.0);
  // Stopping at 63 keeps i + 1 inside the table. For a value of 1 the position is 64, the weights
  // are 0 and 1, and only texel 64 counts.
  const int i = std::min(static_cast<int>(position), 63);
  const double weights[] = {i + 1 - position, position - i};
  double sum = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const int r = corner & 1, g = corner >> 1 & 1, b = corner >> 2;
    // Only green is read, which stands for all three channels of a grey.
    sum += weights[r] * weights[g] * weights[b] * at(table, i + r, i + g, i + b)[1];
  }
  return sum;
}

TEST(ColorTables, HoldTheirReferenceValues) {
  const struct {
    const StreamSpaceLut& table;
    int r, g, b;
    std::vector<float> expected;  ///< One value stands for a grey.
  } cases[] = {
      {aces_cct_ap1_forward, 0, 0, 0, {0.093874f}},
      {aces_cct_ap1_forward, 32, 32, 32, {0.4486f}},
      {aces_cct_ap1_forward, 64, 64, 64, {0.7846f}},
      {aces_cct_ap1_forward, 64, 0, 0, {0.5724f, 0.3703f, 0.2227f}},
      {aces_cct_ap1_inverse, 0, 0, 0, {0}},
      {aces_cct_ap1_inverse, 16, 16, 16, {0.1050f}},
      {aces_cct_ap1_inverse, 32, 32, 32, {0.6734f}},
      {aces_cct_ap1_inverse, 56, 56, 56, {1}},
      {aces_cct_ap1_inverse, 64, 64, 64, {1}},
      {dvr_wg_rec709_forward, 13, 13, 13, {13 / 64.0f}},
      {dvr_wg_rec709_forward, 64, 0, 0, {0.7495f, 0.2492f, 0.2215f}},
      {dvr_wg_rec709_inverse, 50, 50, 50, {50 / 64.0f}},
      {dvr_wg_rec709_inverse, 64, 0, 0, {0.9961f, 0, 0.1049f}},
      {dvr_wg_rec709_inverse, 0, 64, 0, {0}},
      {dvr_wg_intermediate_forward, 32, 32, 32, {0.3680f}},
      {dvr_wg_intermediate_inverse, 32, 32, 32, {0.7040f}},
      {dvr_wg_intermediate_inverse, 64, 64, 64, {0.9969f}},
      {cineon_log_forward, 6, 6, 6, {0}},
      {cineon_log_forward, 32, 32, 32, {0.4590f}},
      {cineon_log_forward, 64, 0, 0, {0.9678f, 0, 0}},
      {cineon_log_inverse, 0, 0, 0, {0.0929f}},
      {cineon_log_inverse, 32, 32, 32, {0.5249f}},
      {cineon_log_inverse, 64, 0, 0, {1, 0.0929f, 0.0929f}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < 3; ++i) {
      // The modulo repeats a single expected value for all three channels.
      EXPECT_NEAR(at(c.table, c.r, c.g, c.b)[i], c.expected[i % c.expected.size()], 5e-5)
          << "case " << &c - cases;
    }
  }
}

struct Pair {
  const char* name;
  const StreamSpaceLut& forward;
  const StreamSpaceLut& inverse;
  double low, high;  ///< Where the inverse table does not clip.
};

const Pair pairs[] = {{"ACEScct", aces_cct_ap1_forward, aces_cct_ap1_inverse, 0.094, 0.7},
                      {"wide gamut", dvr_wg_rec709_forward, dvr_wg_rec709_inverse, 0, 1},
                      {"intermediate", dvr_wg_intermediate_forward, dvr_wg_intermediate_inverse, 0, 0.95},
                      {"Cineon", cineon_log_forward, cineon_log_inverse, 0, 0.96}};

TEST(ColorTables, PairsUndoEachOtherOnTheGreyAxis) {
  for (const Pair& pair : pairs) {
    // The forward tables take a shifted and scaled input, the inverse ones take theirs as it is: 0
    // is read at about 0.0098 and 1 at about 0.9912.
    const auto forward = [&](double v) { return read_grey(pair.forward, (v + 0.01) / 1.019); };
    const auto inverse = [&](double v) { return read_grey(pair.inverse, v); };
    double there_and_back = 0, back_and_there = 0;
    for (int step = 0; step <= 1000; ++step) {
      const double v = step / 1000.0;
      // An input that the forward table clips to 0 cannot be recovered, so it is left out.
      if (forward(v) > 0) there_and_back = std::max(there_and_back, std::abs(inverse(forward(v)) - v));
      if (v >= pair.low && v <= pair.high)
        back_and_there = std::max(back_and_there, std::abs(forward(inverse(v)) - v));
    }
    EXPECT_LT(there_and_back, 0.01) << pair.name;
    EXPECT_LT(back_and_there, 0.01) << pair.name;
  }
}

TEST(ColorTables, AreOpaqueInRangeAndMatchTheirHeaders) {
  for (const Pair& pair : pairs) {
    for (const StreamSpaceLut& table : {pair.forward, pair.inverse}) {
      std::uint64_t header[2];
      // Two 64-bit numbers, the size and then the channel count, fill the 16 bytes of the four
      // floats before the data.
      std::memcpy(header, table.data - 4, sizeof header);
      ASSERT_EQ(std::tuple(table.enabled, table.size, table.channels),
                std::tuple(true, header[0], header[1]));
      for (int i = 0; i < 65 * 65 * 65 * 4; ++i) {
        const float value = table.data[i];
        // A NaN fails here too, as each comparison with it is false.
        ASSERT_TRUE(i % 4 == 3 ? value == 1 : value >= 0 && value <= 1) << pair.name << " at " << i;
      }
    }
  }
}

}  // namespace
}  // namespace vantorel
