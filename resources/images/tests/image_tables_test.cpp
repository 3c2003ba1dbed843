/*
 * Checks the embedded images as a user of the tables gets them: each test fetches a table, decodes
 * its PNG files with OpenCV and measures the pixels. Marks, gate frames, perforation strips and
 * legends are judged by thresholds, bounding boxes and counts, not against reference pictures, so
 * the drawing may vary within the stated tolerances. Hashes of the encoded bytes show that
 * variants differ, and equal data pointers show that shared images are stored once.
 */
#include "vantorel/resources/image_tables.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <set>

#include "vantorel/core/hash.h"

namespace vantorel {
namespace {

// OpenCV orders the channels blue, green, red, alpha, so green is 1 and alpha is 3. The unchanged
// mode is what keeps the alpha.
cv::Mat decode(EncodedImage file) {
  return cv::imdecode(std::vector<std::uint8_t>(file.begin(), file.end()), cv::IMREAD_UNCHANGED);
}

cv::Mat channel_of(const cv::Mat& image, int channel) {
  cv::Mat plane;
  cv::extractChannel(image, plane, channel);
  return plane;
}

cv::Mat alpha_of(const cv::Mat& image) { return channel_of(image, 3); }

// A negative margin shrinks the box.
cv::Rect grown(cv::Rect box, int margin) {
  return {box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
}

// Equal files give equal hashes, which the set merges, so one repeat makes it smaller than the
// table.
bool all_differ(const ImageTable& table) {
  std::set<std::uint64_t> hashes;
  for (const EncodedImage file : table)
    hashes.insert(string_hash({reinterpret_cast<const char*>(file.data()), file.size()}));
  return hashes.size() == table.size();
}

TEST(DamageImages, AreDistinctMarksOnBlackInTheirSizeOrder) {
  const struct {
    const ImageTable& table;
    std::size_t count_per_size;
    std::vector<cv::Size> sizes;
  } cases[] = {{dust_images(), 200, {{128, 128}, {16, 16}, {32, 32}, {64, 64}}},
               {hairs_images(), 200, {{128, 128}, {256, 256}, {64, 64}}},
               {scratches_images(), 50, {{256, 1024}, {64, 128}, {128, 256}, {128, 512}}}};
  for (const auto& c : cases) {
    ASSERT_EQ(c.table.size(), c.count_per_size * c.sizes.size());
    EXPECT_TRUE(all_differ(c.table));
    for (std::size_t index = 0; index < c.table.size(); ++index) {
      SCOPED_TRACE(testing::Message() << "image " << index << " of " << c.table.size());
      const cv::Mat image = decode(c.table[index]);
      ASSERT_EQ(image.type(), CV_8UC3);
      // The sizes come in blocks: dust image 399 falls in block 399 / 200 = 1 and must be 16 by
      // 16.
      ASSERT_EQ(image.size(), c.sizes[index / c.count_per_size]);
      const cv::Mat green = channel_of(image, 1);
      EXPECT_GT(cv::countNonZero(green > 128), 3);
      // The box without its outermost pixels holds as many lit ones as the whole image, so no mark
      // touches the border.
      EXPECT_EQ(cv::countNonZero(green(grown({{}, image.size()}, -1))), cv::countNonZero(green));
    }
  }
}

TEST(GateImages, FramesAreClearInTheWindowAndOpaqueAroundIt) {
  constexpr int raggedness = 12;
  for (const GateFormat& format : gate_formats::all) {
    SCOPED_TRACE(format.name);
    const GateImages& images = gate_images(format);
    const cv::Rect window(cv::Point(format.window_left, format.window_top),
                          cv::Point(format.window_right, format.window_bottom));
    // The gate cache keeps only what lies outside this, and repeats the row above it downwards.
    const cv::Rect middle = grown(
        {format.frame_width / 4, format.frame_height / 4, format.frame_width / 2, format.frame_height / 2},
        2);

    // Below any count, so that the first table passes even if its corner has no cover at all. The
    // tables must stay in order from the sharpest corner to the roundest.
    int last_corner_cover = -1;
    for (const ImageTable* table : {&images.neat_sharp, &images.neat_normal, &images.neat_rounded}) {
      EXPECT_TRUE(all_differ(*table));
      const cv::Mat alpha = alpha_of(decode(table->back()));
      const cv::Rect opening = cv::boundingRect(alpha < 200);
      // The intersection keeps the opening inside the grown window, and the union makes it contain
      // the shrunk one. For `super_8mm` its left edge must thus lie from 780 - 12 = 768 to 780 +
      // 12 = 792.
      EXPECT_EQ(opening & grown(window, raggedness), opening);
      EXPECT_EQ(opening | grown(window, -raggedness), opening);
      // Nothing may be even slightly transparent more than 24 pixels outside the window.
      EXPECT_EQ(cv::countNonZero(alpha(grown(window, 2 * raggedness)) < 255), cv::countNonZero(alpha < 255));
      EXPECT_EQ(cv::countNonZero(alpha(middle)), 0);

      // Counts the film base in the window's top left corner, which grows as the corner gets
      // rounder.
      const int corner_cover = cv::countNonZero(alpha(cv::Rect(window.tl(), cv::Size(60, 60))) > 200);
      EXPECT_GT(corner_cover, last_corner_cover);
      last_corner_cover = corner_cover;
    }
  }
  EXPECT_EQ(cv::countNonZero(alpha_of(decode(gate_images(gate_formats::widescreen_35mm).empty.at(0)))), 0);
}

struct StripCase {
  GateFormat format;
  int holes;  ///< A hole on the frame line shows at both ends of the strip.
  cv::Size negative_hole;
  cv::Size positive_hole;
};

// Both polarities share these checks; only the colour inside a hole and its expected size differ.
void expect_strip(const StripCase& c, const ImageTable& table, bool positive) {
  EXPECT_TRUE(all_differ(table));
  const cv::Mat image = decode(table.back());
  const cv::Mat alpha = alpha_of(image);
  EXPECT_EQ(cv::countNonZero(alpha.col(alpha.cols - 1)), 0) << "the assembler repeats the last column";
  // This norm is the largest difference of any one pixel, so a single bad column fails.
  EXPECT_LT(cv::norm(alpha.row(0), alpha.row(alpha.rows - 1), cv::NORM_INF), 32)
      << "stacked frames must join";

  const cv::Mat green = channel_of(image, 1);
  // Full opacity and a nearly black or white green channel leave out the rim and the halo, so the
  // outlines measure the hole itself.
  const cv::Mat inside = (alpha == 255) & (positive ? green > 240 : green < 16);
  std::vector<std::vector<cv::Point>> outlines;
  // Takes outer outlines only, so a speck within a hole does not count as another.
  cv::findContours(inside, outlines, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  ASSERT_EQ(std::ssize(outlines), c.holes);
  const cv::Size expected = positive ? c.positive_hole : c.negative_hole;
  for (const auto& outline : outlines) {
    constexpr int wear = 6;
    EXPECT_NEAR(cv::boundingRect(outline).width, expected.width, wear);
    EXPECT_NEAR(cv::boundingRect(outline).height, expected.height, wear);
  }
}

TEST(GateImages, PerforationsHaveTheirGaugesCountAndSize) {
  // The standard holes in millimetres, at the scale that makes a frame as high as one pull-down.
  const StripCase cases[] = {{gate_formats::super_8mm, 1, {487, 608}, {487, 608}},
                             {gate_formats::standard_16mm, 2, {541, 188}, {541, 188}},
                             {gate_formats::super_35mm, 4, {331, 220}, {331, 235}},
                             {gate_formats::widescreen_35mm, 3, {324, 215}, {324, 230}},
                             {gate_formats::ultra_panavision_65mm, 5, {330, 234}, {330, 234}}};
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.format.name);
    expect_strip(c, gate_images(c.format).negative_perforation, false);
    expect_strip(c, gate_images(c.format).positive_perforation, true);
  }
}

TEST(GateImages, IdenticalOnesAreStoredOnce) {
  const GateImages& standard = gate_images(gate_formats::standard_16mm);
  // Compares addresses, not contents: two equal copies would fail here.
  EXPECT_EQ(standard.neat_rounded[3].data(), gate_images(gate_formats::super_35mm).neat_rounded[3].data());
  for (const GateFormat& format : {gate_formats::super_16mm, gate_formats::ultra_16mm}) {
    EXPECT_EQ(standard.positive_perforation[3].data(), gate_images(format).positive_perforation[3].data());
  }
}

cv::Mat decode_legend(const NamedImageTable& table) {
  // The function returns a value, so it cannot use the ASSERT macros, which return nothing.
  EXPECT_EQ(table.size(), 3u);
  for (int size_class = 0; size_class < std::ssize(table); ++size_class) {
    EXPECT_EQ(table[size_class].size_class, size_class);
    // All size classes share one file, so decoding the first covers the three.
    EXPECT_EQ(table[size_class].data.data(), table[0].data.data());
  }
  cv::Mat image = decode(table.at(0).data);
  EXPECT_EQ(image.size(), cv::Size(3840, 2160));
  return image;
}

TEST(LegendImages, TheRampFallsThroughEveryLevel) {
  const cv::Mat image = decode_legend(false_color_gradient_images());
  const cv::Rect ramp(163, 151, 60, 1858);
  EXPECT_EQ(cv::boundingRect(alpha_of(image)), ramp);
  // With the bounding box above, this makes the ramp a solid rectangle and the rest of the frame
  // fully transparent.
  EXPECT_EQ(cv::countNonZero(alpha_of(image) == 255), ramp.area());

  std::vector<std::uint8_t> levels = channel_of(image(ramp).col(30), 1);
  // Equal neighbours are allowed, as 1858 rows share 256 levels, about seven rows to each.
  EXPECT_TRUE(std::ranges::is_sorted(levels, std::greater{}));
  EXPECT_EQ(std::set(levels.begin(), levels.end()).size(), 256u);
}

TEST(LegendImages, TheScaleLabelsThreeTicks) {
  const cv::Mat image = decode_legend(false_color_scale_images());
  // The panel ends at column 163, where the ramp begins.
  EXPECT_EQ(cv::boundingRect(alpha_of(image)), cv::Rect(0, 105, 163, 1950));
  EXPECT_EQ(image.at<cv::Vec4b>(600, 80), cv::Vec4b(127, 127, 127, 129));

  // The panel's own alpha is 129, so this threshold leaves just the labels and ticks.
  const cv::Mat ink = alpha_of(image) > 200;
  EXPECT_EQ(cv::countNonZero(ink.colRange(0, 40)), 0);
  // The ticks, 18 by 10 pixels each, are the only ink in these columns: 540 pixels in all.
  EXPECT_EQ(cv::countNonZero(ink.colRange(119, 163)), 3 * 18 * 10);
  // The first tick starts with the ramp at row 151, and the last ends with it at 1999 + 10 = 151 +
  // 1858 = 2009.
  for (const auto& [row, digits] : {std::pair{151, 3}, {1096, 2}, {1999, 1}}) {
    EXPECT_EQ(cv::countNonZero(ink(cv::Rect(145, row, 18, 10))), 18 * 10);
    cv::Mat regions;
    // The background counts as a component too, and each digit must be one connected piece, so
    // three digits give 4.
    EXPECT_EQ(cv::connectedComponents(ink(cv::Rect(40, row - 30, 79, 70)), regions), 1 + digits);
  }
}

}  // namespace
}  // namespace vantorel
