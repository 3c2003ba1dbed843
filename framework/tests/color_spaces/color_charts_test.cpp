/*
 * Checks the row and column counts of three colour charts and, for the first, that its end columns
 * stay nearly neutral and its top and bottom rows match in x.
 */
#include "vantorel/framework/color_spaces/color_charts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantorel {
namespace {

TEST(ColorCharts, HaveTheirLayouts) {
  const std::pair<std::size_t, std::size_t> sizes[] = {{10, 14}, {8, 12}, {4, 6}};
  for (int i = 0; i < 3; ++i) {
    for (const auto& row : color_charts()[i])
      ASSERT_EQ(std::pair(color_charts()[i].size(), row.size()), sizes[i]);
  }
  const ColorChart& large = color_charts()[0];
  for (const auto& row : large) {
    // The bound is on the length of (y, z) together.
    for (const math::float3& patch : {row.front(), row.back()}) EXPECT_LT(std::hypot(patch.y, patch.z), 3);
  }
  for (int column = 0; column < 14; ++column) EXPECT_NEAR(large[9][column].x, large[0][column].x, 1);
  EXPECT_EQ(large[1][1].y, 52);
}

}  // namespace
}  // namespace vantorel
