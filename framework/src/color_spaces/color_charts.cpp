#include "vantorel/framework/color_spaces/color_charts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantorel {
namespace {

using Row = ColorChart::value_type;

/// Nominal values for the 12 x 8 coloured patches: hue runs along a row and lightness down a column.
ColorChart nominal_field() {
  constexpr int rows = 8;
  constexpr int columns = 12;
  constexpr float chroma = 30;
  const auto two_decimals = [](float value) { return std::round(value * 100) / 100; };

  ColorChart chart(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float hue = 2 * std::numbers::pi_v<float> * column / columns;
      chart[row].push_back(
          {20.0f + 10 * row, two_decimals(chroma * std::cos(hue)), two_decimals(chroma * std::sin(hue))});
    }
  }
  return chart;
}

void set_measured(Row& row, const Row& leading_patches) {
  std::copy(leading_patches.begin(), leading_patches.end(), row.begin());
}

/// The coloured patches inside a border that cycles through white, grey and black.
ColorChart chart_sg140() {
  constexpr int rows = 10;
  constexpr int columns = 14;
  // Measured at the start of the top row, and nominal wherever else they stand.
  constexpr math::float3 neutrals[] = {
      {96.71f, -0.62f, 2.06f}, {49.70f, 0.12f, 0.68f}, {8.13f, 0.15f, -0.76f}};

  const ColorChart field = nominal_field();
  ColorChart chart(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const bool border = row == 0 || row == rows - 1 || column == 0 || column == columns - 1;
      chart[row].push_back(border ? neutrals[(column + 2 * row) % 3] : field[row - 1][column - 1]);
    }
  }
  set_measured(chart[0], {neutrals[0], neutrals[1], neutrals[2], {96.79f, -0.66f, 1.99f}});
  set_measured(chart[1], {{8.05f, 0.17f, -0.69f},
                          {33.02f, 52.00f, -10.30f},
                          {19.65f, 20.42f, -18.82f},
                          {84.00f, -1.70f, -8.37f}});
  return chart;
}

ColorChart chart_sg96() {
  ColorChart chart = nominal_field();
  set_measured(chart[0], {{33.15f, 51.09f, -9.76f}, {21.76f, 18.77f, -17.90f}, {84.20f, -1.76f, -9.15f}});
  return chart;
}

ColorChart chart_cc24() {
  return {
      // Measured.
      {{32.32f, 18.28f, 22.41f},
       {63.18f, 21.31f, 19.65f},
       {46.05f, -3.91f, -25.29f},
       {38.60f, -16.40f, 28.80f},
       {51.81f, 9.02f, -26.20f},
       {69.05f, -33.93f, -0.92f}},
      // Nominal: orange, purplish blue, moderate red, purple, yellow green, orange yellow.
      {{63, 36, 57}, {40, 10, -46}, {51, 48, 16}, {30, 23, -22}, {73, -24, 57}, {72, 19, 68}},
      // Nominal: blue, green, red, yellow, magenta, cyan.
      {{29, 14, -50}, {55, -38, 31}, {42, 53, 28}, {82, 4, 80}, {52, 50, -15}, {51, -29, -29}},
      // Measured.
      {{96.67f, -1.22f, 1.01f},
       {79.71f, 0.05f, 0.09f},
       {65.50f, -0.18f, -0.35f},
       {49.67f, -0.03f, 0.19f},
       {35.84f, -0.15f, -0.59f},
       {18.29f, -0.40f, -1.39f}},
  };
}

}  // namespace

const std::array<ColorChart, color_chart_names.size()>& color_charts() {
  static const std::array charts{chart_sg140(), chart_sg96(), chart_cc24()};
  return charts;
}

}  // namespace vantorel
