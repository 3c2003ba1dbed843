#include "vantorel/user/table_image.h"

#include <gtest/gtest.h>

#include "vantorel/tools/profile_file.h"

namespace vantorel {
namespace {

TEST(TableImage, IsASquareWhoseWidthIsACube) {
  for (const std::size_t width : {8, 512, 1000, 4096}) EXPECT_FALSE(check_table_size(width, width)) << width;
  for (const std::size_t width : {0, 511, 4913}) EXPECT_TRUE(check_table_size(width, width)) << width;
  EXPECT_TRUE(check_table_size(512, 64));
}

TEST(TableImage, APngIsJudgedByItsHeader) {
  Bytes png = tools::square_table_image([](tools::Rgb color) { return color; }, 2);
  EXPECT_FALSE(check_table_header(png));
  EXPECT_TRUE(check_table_header(ByteView(png).first(23)));
  png[21] = 1;
  EXPECT_EQ(check_table_header(png).message(), "Vantorel error: An image of 8x65544 is not a square LUT");
}

}  // namespace
}  // namespace vantorel
