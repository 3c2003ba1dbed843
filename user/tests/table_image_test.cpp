#include "vantorel/user/table_image.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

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

Bytes encoded(const char* extension, int width, int height, int type, std::vector<int> options = {}) {
  std::vector<std::uint8_t> bytes;
  if (!cv::imencode(extension, cv::Mat(height, width, type, cv::Scalar::all(0.5)), bytes, options))
    throw std::runtime_error(std::string("cannot encode ") + extension);
  return bytes;
}

// Every format that the decoder reads on both systems, as its own encoder writes it.
TEST(TableImage, AnyFormatIsJudgedByItsHeader) {
  const struct {
    const char* name;
    const char* extension;
    int type;
    std::vector<int> options;
  } formats[] = {
      {"PNG", ".png", CV_16UC3, {}},
      {"JPEG", ".jpg", CV_8UC3, {}},
      {"progressive JPEG", ".jpg", CV_8UC3, {cv::IMWRITE_JPEG_PROGRESSIVE, 1}},
      {"TIFF", ".tiff", CV_16UC4, {}},
      {"lossy WebP", ".webp", CV_8UC3, {cv::IMWRITE_WEBP_QUALITY, 90}},
      {"lossless WebP", ".webp", CV_8UC3, {cv::IMWRITE_WEBP_QUALITY, 101}},
      {"extended WebP", ".webp", CV_8UC4, {cv::IMWRITE_WEBP_QUALITY, 90}},
      {"BMP", ".bmp", CV_8UC3, {}},
      {"Sun raster", ".ras", CV_8UC3, {}},
      {"binary pixmap", ".ppm", CV_8UC3, {}},
      {"text graymap", ".pgm", CV_8UC1, {cv::IMWRITE_PXM_BINARY, 0}},
      {"arbitrary map", ".pam", CV_8UC4, {}},
      {"float map", ".pfm", CV_32FC3, {}},
  };
  for (const auto& format : formats) {
    EXPECT_FALSE(check_table_header(encoded(format.extension, 8, 8, format.type, format.options)))
        << format.name;
    const Bytes oblong = encoded(format.extension, 8, 27, format.type, format.options);
    EXPECT_EQ(check_table_header(oblong).message(), "Vantorel error: An image of 8x27 is not a square LUT")
        << format.name;
    EXPECT_EQ(check_table_header(ByteView(oblong).first(10)).value(), 300) << format.name;
  }
  EXPECT_EQ(check_table_header(bytes_of("GIF89a\x08\x00\x08\x00")).value(), 300);
  EXPECT_EQ(check_table_header({}).value(), 300);
}

}  // namespace
}  // namespace vantorel
