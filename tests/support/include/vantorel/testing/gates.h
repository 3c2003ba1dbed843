#pragma once

#include <gtest/gtest.h>

#include "vantorel/resources/gate_formats.h"
#include "vantorel/testing/picture.h"

// Where the film gates must put a picture. "Upright" is a picture as the gate sees it, with the film running
// vertically.
namespace vantorel::testing {

struct Gate {
  const char* id;
  GateFormat format;
  bool holes_left, holes_right;
};

/// In the order of the menu.
inline constexpr Gate gates[] = {
    {"film_gates_super_8mm_133", gate_formats::super_8mm, true, false},
    {"film_gates_standard_16mm_137", gate_formats::standard_16mm, true, true},
    {"film_gates_super_16mm_166", gate_formats::super_16mm, true, false},
    {"film_gates_ultra_16mm_185", gate_formats::ultra_16mm, false, true},
    {"film_gates_academy_super_35mm_137", gate_formats::super_35mm, true, true},
    {"film_gates_widescreen_35mm_185", gate_formats::widescreen_35mm, true, true},
    {"film_gates_ultra_panavision_65mm_276", gate_formats::ultra_panavision_65mm, true, true},
};

/// Red and green say where in the picture a pixel came from, and blue that it is picture and not film.
inline Picture gate_chart(int width, int height) {
  return {width, height, [&](int x, int y) { return Pixel{(x + 0.5f) / width, (y + 0.5f) / height, 0.8f}; }};
}

/// The picture that horizontal film turns into `upright`.
inline Picture lay_down(const Picture& upright) {
  return {upright.height, upright.width, [&](int x, int y) { return upright.at(y, upright.height - 1 - x); }};
}

inline Picture stand_up(const Picture& lying) {
  return {lying.height, lying.width, [&](int x, int y) { return lying.at(lying.width - 1 - y, x); }};
}

/// In pixels of an upright picture, and cut to it.
struct Window {
  double left, right, top, bottom;

  int centre_x() const { return static_cast<int>((left + right) / 2); }
};

inline Window window_in(const Picture& picture, const Gate& gate, bool flip, double scale = 1) {
  const GateFormat& format = gate.format;
  const double factor = scale * picture.width / format.frame_width;
  const auto x = [&](int at) {
    return picture.width / 2.0 + (at - format.frame_width / 2.0) * (flip ? -factor : factor);
  };
  const auto y = [&](int at) {
    return std::clamp<double>(picture.height / 2.0 + (at - format.frame_height / 2.0) * factor, 0,
                              picture.height);
  };
  return {x(flip ? format.window_right : format.window_left),
          x(flip ? format.window_left : format.window_right), y(format.window_top), y(format.window_bottom)};
}

/// Where a framed chart ends, going from the window's centre in one direction.
inline double chart_edge(const Picture& picture, const Window& window, int step_x, int step_y) {
  int x = window.centre_x();
  int y = picture.height / 2;
  while (x >= 0 && x < picture.width && y >= 0 && y < picture.height && picture.at(x, y).b > 0.4f) {
    x += step_x;
    y += step_y;
  }
  return step_x != 0 ? x + (step_x < 0) : y + (step_y < 0);
}

inline void expect_window(const Picture& picture, const Gate& gate, bool flip, double scale = 1) {
  // In some variants a ragged edge strays by two pixels, and rounding and resampling add almost as much.
  constexpr double tolerance = 4;
  const Window window = window_in(picture, gate, flip, scale);
  EXPECT_NEAR(chart_edge(picture, window, -1, 0), window.left, tolerance);
  EXPECT_NEAR(chart_edge(picture, window, 1, 0), window.right, tolerance);
  EXPECT_NEAR(chart_edge(picture, window, 0, -1), window.top, tolerance);
  EXPECT_NEAR(chart_edge(picture, window, 0, 1), window.bottom, tolerance);
}

}  // namespace vantorel::testing
