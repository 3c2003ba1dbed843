/*
 * Turns pictures into captioned 8-bit tiles and pastes them into one image. Both ways of adding a
 * picture end in `add_tile`, where the first tile fixes the size for the rest; `write` relies on
 * that to place them by index.
 */
#include "sheet.h"

#include <algorithm>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace vantorel::demo {
namespace {

constexpr int margin = 6;
constexpr int caption_height = 30;
constexpr int baseline = 10;
constexpr double font_scale = 0.55;
/// Wide tiles are looked at reduced, so their captions grow with them.
constexpr int width_per_zoom = 900;
const cv::Scalar ground = cv::Scalar::all(24);
const cv::Scalar ink = cv::Scalar::all(225);

cv::Mat to_image(const host::Picture& picture) {
  cv::Mat image;
  // Picture rows run from the bottom up and image rows from the top down. The flip only reads
  // through the `const_cast`.
  cv::flip(cv::Mat(picture.height, picture.width, CV_32FC4, const_cast<host::Pixel*>(picture.pixels.data())),
           image, 0);
  cv::cvtColor(image, image, cv::COLOR_RGBA2BGR);
  image.convertTo(image, CV_8U, 255);
  return image;
}

}  // namespace

cv::Size Sheet::tile_size(const cv::Mat& image) const {
  return {tile_width_, std::max(1, image.rows * tile_width_ / image.cols)};
}

void Sheet::add(const std::string& label, const host::Picture& picture) {
  add_tile(label, to_image(picture));
}

void Sheet::add_detail(const std::string& label, const host::Picture& picture) {
  const cv::Mat image = to_image(picture);
  const cv::Size size = tile_size(image);
  // Cuts out a tile's size from the middle: 480 by 270 at (720, 405) for 1920 by 1080. A smaller
  // picture makes the corner negative, so the rectangle is clipped to the image and then enlarged.
  const cv::Rect middle({(image.cols - size.width) / 2, (image.rows - size.height) / 2}, size);
  cv::Mat detail;
  cv::resize(image(middle & cv::Rect({}, image.size())), detail, size, 0, 0, cv::INTER_NEAREST);
  add_tile(label + " (detail)", detail);
}

void Sheet::add_tile(const std::string& label, const cv::Mat& image) {
  cv::Mat tile;
  cv::resize(image, tile, tiles_.empty() ? tile_size(image) : picture_size_, 0, 0, cv::INTER_AREA);
  picture_size_ = tile.size();
  // Whole steps: a width of 480 gives 1, and 1920 gives 3.
  const int zoom = 1 + tile_width_ / width_per_zoom;
  const int border = zoom * margin;
  // A caption wider than a small picture shrinks to fit it.
  int unused_baseline = 0;
  const double text_width =
      cv::getTextSize(label, cv::FONT_HERSHEY_SIMPLEX, zoom * font_scale, zoom, &unused_baseline).width;
  const double scale = zoom * font_scale * std::min(1.0, tile.cols / text_width);
  cv::copyMakeBorder(tile, tile, border, zoom * caption_height, border, border, cv::BORDER_CONSTANT, ground);
  cv::putText(tile, label, {border, tile.rows - zoom * baseline}, cv::FONT_HERSHEY_SIMPLEX, scale, ink, zoom,
              cv::LINE_AA);
  tiles_.push_back(tile);
}

void Sheet::write(const std::string& path) const {
  // Throws `std::out_of_range` when no tile was added.
  const cv::Size cell = tiles_.at(0).size();
  const int count = static_cast<int>(tiles_.size());
  // Rounds the rows up: 10 tiles in 4 columns take 3, and the unused cells keep the ground colour.
  cv::Mat sheet((count + columns_ - 1) / columns_ * cell.height, columns_ * cell.width, CV_8UC3, ground);
  for (int i = 0; i < count; ++i) {
    // The target must match the tile in size and type, or `copyTo` would allocate a new image and
    // leave the sheet untouched.
    tiles_[i].copyTo(sheet({cv::Point(i % columns_ * cell.width, i / columns_ * cell.height), cell}));
  }
  if (!cv::imwrite(path, sheet)) throw std::runtime_error("could not write " + path);
}

}  // namespace vantorel::demo
