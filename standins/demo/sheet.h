#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "vantorel/host/picture.h"

namespace vantorel::demo {

/// Labelled pictures of one size, in a grid.
class Sheet {
 public:
  Sheet(int columns, int tile_width) : columns_(columns), tile_width_(tile_width) {}

  void add(const std::string& label, const host::Picture& picture);
  /// The middle of the picture, pixel for pixel, for what scaling would hide.
  void add_detail(const std::string& label, const host::Picture& picture);

  /// Throws when the file cannot be written.
  void write(const std::string& path) const;

 private:
  cv::Size tile_size(const cv::Mat& image) const;
  void add_tile(const std::string& label, const cv::Mat& image);

  int columns_;
  int tile_width_;
  cv::Size picture_size_;  ///< That of the first tile.
  std::vector<cv::Mat> tiles_;
};

}  // namespace vantorel::demo
