#pragma once

#include <opencv2/imgcodecs.hpp>

#include "vantorel/testing/picture.h"

namespace vantorel::testing {

/// An 8-bit RGBA file of a picture whose values are samples from 0 to 255.
inline std::vector<std::uint8_t> png_file(const Picture& samples) {
  cv::Mat4b image(samples.height, samples.width);
  for (int y = 0; y < samples.height; ++y) {
    for (int x = 0; x < samples.width; ++x) {
      const Pixel& pixel = samples.at(x, y);
      image(y, x) = cv::Vec4f(pixel.b, pixel.g, pixel.r, pixel.a);
    }
  }
  std::vector<std::uint8_t> file;
  cv::imencode(".png", image, file);
  return file;
}

}  // namespace vantorel::testing
