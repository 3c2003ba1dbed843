/*
 * Builds, compares and saves pictures in host memory. Both comparisons rest on distance(), the
 * largest difference in any channel, and the one for pictures finds its worst pixel and hands it
 * to the one for pixels. Generated pictures go through the constructor that takes a function,
 * which fixes the order in which random numbers are drawn.
 */
#include "vantorel/testing/picture.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

namespace vantorel::testing {
namespace {

constexpr int channel_count = 4;

float distance(const Pixel& a, const Pixel& b) {
  float largest = 0;
  for (int c = 0; c < channel_count; ++c) {
    const float difference = std::abs(a[c] - b[c]);
    // std::max would keep `largest` when compared with not-a-number and so hide it. Infinity
    // exceeds every finite tolerance. Infinity less itself is not-a-number too, which is how
    // is_finite finds both by comparing a picture with itself.
    largest = std::max(largest, std::isnan(difference) ? INFINITY : difference);
  }
  return largest;
}

}  // namespace

Pixel operator+(Pixel left, const Pixel& right) {
  for (int c = 0; c < channel_count; ++c) left[c] += right[c];
  return left;
}

// Alpha is subtracted as well, so two opaque pixels differ by one with alpha 0.
Pixel operator-(const Pixel& left, const Pixel& right) { return left + right * -1; }

Pixel operator*(Pixel pixel, double factor) {
  for (int c = 0; c < channel_count; ++c) pixel[c] = static_cast<float>(pixel[c] * factor);
  return pixel;
}

std::ostream& operator<<(std::ostream& stream, const Pixel& pixel) {
  return stream << '(' << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a << ')';
}

Picture::Picture(int columns, int rows, Pixel fill)
    : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

Picture::Picture(int columns, int rows, const std::function<Pixel(int, int)>& pixel_at)
    : Picture(columns, rows) {
  // Calls go row by row from pixel 0, and random_picture needs that order to repeat its pictures.
  // With a width of 5, i = 7 is x 2, y 1.
  for (int i = 0; i < width * height; ++i) pixels[i] = pixel_at(i % width, i / width);
}

const Pixel& Picture::at(int x, int y) const {
  return pixels[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
}

Picture Picture::map(const std::function<Pixel(Pixel)>& change) const {
  return {width, height, [&](int x, int y) { return change(at(x, y)); }};
}

Picture random_picture(int width, int height, float low, float high, unsigned seed) {
  std::mt19937 engine(seed);
  // The top 24 bits fit a float exactly, so the result reaches 0 but stays just below 1.
  const auto unit = [&] { return static_cast<float>(engine() >> 8) / (1 << 24); };
  const auto level = [&] { return low + (high - low) * unit(); };
  // Braces evaluate from left to right, so red, green, blue and alpha take their draws in that
  // order with every compiler.
  return {width, height, [&](int, int) { return Pixel{level(), level(), level(), unit()}; }};
}

Picture random_opaque_picture(int width, int height, float low, float high, unsigned seed) {
  // Alpha is drawn and then dropped, so the colours equal those of random_picture with the same
  // seed.
  return random_picture(width, height, low, high, seed).map([](Pixel p) { return Pixel{p.r, p.g, p.b}; });
}

::testing::AssertionResult is_near(const Pixel& actual, const Pixel& expected, float tolerance) {
  if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " is " << distance(actual, expected) << " off " << expected;
}

::testing::AssertionResult is_near(const Picture& actual, const Picture& expected, float tolerance) {
  if (actual.width != expected.width || actual.height != expected.height) {
    return ::testing::AssertionFailure() << "the size is " << actual.width << " x " << actual.height
                                         << ", not " << expected.width << " x " << expected.height;
  }
  std::size_t worst = 0;
  const auto error_at = [&](std::size_t i) { return distance(actual.pixels[i], expected.pixels[i]); };
  for (std::size_t i = 1; i < actual.pixels.size(); ++i) {
    // Among equal errors the first pixel stays the one that is named.
    if (error_at(i) > error_at(worst)) worst = i;
  }
  return is_near(actual.pixels[worst], expected.pixels[worst], tolerance)
         << " at " << worst % actual.width << ", " << worst / actual.width;
}

::testing::AssertionResult is_finite(const Picture& picture) { return is_near(picture, picture, 0); }

void save_png(const Picture& picture, const std::string& path) {
  cv::Mat image;
  // The matrix wraps the picture's own pixels without copying them. The flip writes to `image`, so
  // the const picture stays unchanged.
  cv::flip(cv::Mat(picture.height, picture.width, CV_32FC4, const_cast<Pixel*>(picture.pixels.data())), image,
           0);
  cv::cvtColor(image, image, cv::COLOR_RGBA2BGR);
  // Values saturate: 1.2 becomes 306 and is stored as 255, and negative ones become 0.
  image.convertTo(image, CV_8U, 255);
  cv::imwrite(path, image);
}

}  // namespace vantorel::testing
