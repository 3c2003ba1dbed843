#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantorel::testing {

struct Pixel {
  float r = 0, g = 0, b = 0, a = 1;

  float& operator[](int channel) { return this->*channels[channel]; }
  float operator[](int channel) const { return this->*channels[channel]; }

 private:
  static constexpr float Pixel::*channels[] = {&Pixel::r, &Pixel::g, &Pixel::b, &Pixel::a};
};

constexpr Pixel grey(float level) { return {level, level, level}; }

// On all four channels, for working out expected values.
Pixel operator+(Pixel left, const Pixel& right);
Pixel operator-(const Pixel& left, const Pixel& right);
Pixel operator*(Pixel pixel, double factor);
std::ostream& operator<<(std::ostream& stream, const Pixel& pixel);

/// Float pixels in host memory, row by row.
struct Picture {
  Picture(int columns, int rows, Pixel fill = {});
  Picture(int columns, int rows, const std::function<Pixel(int x, int y)>& pixel_at);

  /// Positions outside the picture give the nearest pixel.
  const Pixel& at(int x, int y) const;
  Picture map(const std::function<Pixel(Pixel)>& change) const;

  int width;
  int height;
  std::vector<Pixel> pixels;
};

/// Unrelated colours from `low` to `high`, the same on every run. Alpha is random too, from 0 to 1.
Picture random_picture(int width, int height, float low = 0, float high = 1, unsigned seed = 1);
/// The same with alpha 1.
Picture random_opaque_picture(int width, int height, float low = 0, float high = 1, unsigned seed = 1);

/// A failure names the worst pixel. Not-a-number is near nothing.
::testing::AssertionResult is_near(const Picture& actual, const Picture& expected, float tolerance);
::testing::AssertionResult is_near(const Pixel& actual, const Pixel& expected, float tolerance);
::testing::AssertionResult is_finite(const Picture& picture);

/// For looking at a picture while working on a stage. Row 0 is at the bottom, as in a host.
void save_png(const Picture& picture, const std::string& path);

}  // namespace vantorel::testing
