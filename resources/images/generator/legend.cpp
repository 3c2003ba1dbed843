/*
 * Draws the two layers of the false-colour legend, each on a transparent frame of its own: a
 * vertical grey ramp, and beside it a translucent panel with ticks and numbers. The numbers are
 * first stamped as curves on a canvas, then blended into the panel row by row. The ranges below
 * are frame pixels and tie the layers together, so a ramp that moves needs its ticks moved too.
 */
#include "legend.h"

#include <array>
#include <string_view>

#include "canvas.h"

namespace vantorel::artwork {
namespace {

constexpr int frame_width = 3840;
constexpr int frame_height = 2160;

/// Rows or columns, with both ends included.
struct Range {
  int first;
  int last;

  constexpr bool contains(int value) const { return value >= first && value <= last; }
  constexpr int size() const { return last - first + 1; }
};

constexpr Range ramp_columns{163, 222};
constexpr Range ramp_rows{151, 2008};
constexpr Range panel_columns{0, 162};
constexpr Range panel_rows{105, 2054};
// The ticks end at the panel's last column, right against the ramp.
constexpr Range tick_columns{145, 162};
constexpr Range label_columns{40, 118};
constexpr float panel_level = 127;
constexpr float panel_opacity = 129 / 255.0f;

struct Tick {
  Range rows;
  std::string_view label;
};
constexpr std::array<Tick, 3> ticks{{{{151, 160}, "109"}, {{1096, 1105}, "50"}, {{1999, 2008}, "0"}}};

/// A cubic Bézier curve of a digit, in pixels from the top left of a box 21 wide and 42 high.
struct Stroke {
  char digit;
  std::array<Point, 4> points;
};
// Control points may lie outside the box while the curve stays in it: the 0 reaches (21 - 21 - 21
// + 21) / 8 = 0 at its top. A digit without strokes here is left blank, so a new label may need
// new ones.
constexpr Stroke strokes[] = {
    {'0', {{{0, 21}, {0, -7}, {21, -7}, {21, 21}}}},    {'0', {{{0, 21}, {0, 49}, {21, 49}, {21, 21}}}},
    {'1', {{{9, 8}, {12, 6}, {16, 3}, {18, 0}}}},       {'1', {{{18, 0}, {18, 14}, {18, 28}, {18, 42}}}},
    {'5', {{{19, 0}, {14, 0}, {8, 0}, {3, 0}}}},        {'5', {{{3, 0}, {2.5f, 6}, {2, 12}, {1.5f, 19}}}},
    {'5', {{{1.5f, 19}, {9, 12}, {21, 15}, {21, 28}}}}, {'5', {{{21, 28}, {21, 44}, {5, 45}, {0, 36}}}},
    {'9', {{{0, 13}, {0, -4}, {21, -5}, {21, 15}}}},    {'9', {{{0, 13}, {0, 29}, {19, 30}, {21, 15}}}},
    {'9', {{{21, 15}, {22, 38}, {12, 46}, {2, 40}}}},
};
constexpr Point digit_size{21, 42};
// Leaves 9 pixels between boxes, of which the pen's soft edges take 3.5 on either side.
constexpr float digit_advance = 30;
constexpr Brush pen{.radius = 2.8f};

Point point_on(const Stroke& stroke, float t) {
  const float s = 1 - t;
  const auto& [a, b, c, d] = stroke.points;
  return a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
}

void draw_digit(Canvas& canvas, char digit, Point corner) {
  constexpr int steps = 200;
  for (const Stroke& stroke : strokes) {
    if (stroke.digit != digit) continue;
    for (int step = 0; step <= steps; ++step)
      canvas.dab(corner + point_on(stroke, static_cast<float>(step) / steps), pen);
  }
}

// Labels are set flush right, level with their ticks.
Canvas draw_labels() {
  Canvas canvas(panel_columns.size(), frame_height);
  for (const auto& [rows, label] : ticks) {
    // The last box ends 3.5 pixels short of column 119, which leaves room for the pen. "109"
    // starts at 34.5 and "0" at 94.5. A digit is 32 pixels taller than a tick, so it starts 16
    // rows above it.
    Point corner{label_columns.last + 1 - pen.radius - pen.softness - digit_size.x -
                     (label.size() - 1) * digit_advance,
                 rows.first + (rows.size() - digit_size.y) / 2};
    for (const char digit : label) {
      draw_digit(canvas, digit, corner);
      corner.x += digit_advance;
    }
  }
  return canvas;
}

}  // namespace

Png draw_legend_gradient() {
  return encode_png(frame_width, frame_height, PixelLayout::rgba, [](int y, std::span<Pixel> row) {
    // Gives 255 in row 151 and 0 in row 2008. Beyond them `to_pixel` clamps the level, so the
    // transparent rows continue the ramp's end colours.
    const float level = 255.0f * (ramp_rows.last - y) / (ramp_rows.size() - 1);
    std::ranges::fill(row, to_pixel(grey(level), 0));
    if (!ramp_rows.contains(y)) return;
    std::ranges::fill(row.subspan(ramp_columns.first, ramp_columns.size()), to_pixel(grey(level), 1));
  });
}

Png draw_legend_scale() {
  const Canvas labels = draw_labels();
  return encode_png(frame_width, frame_height, PixelLayout::rgba, [&](int y, std::span<Pixel> row) {
    std::ranges::fill(row, to_pixel(grey(panel_level), 0));
    if (!panel_rows.contains(y)) return;
    const bool tick_row = std::ranges::any_of(ticks, [&](const Tick& tick) { return tick.rows.contains(y); });
    for (int x = panel_columns.first; x <= panel_columns.last; ++x) {
      const float ink = tick_row && tick_columns.contains(x) ? 1 : labels.at(x, y);
      const float opacity = mix(panel_opacity, 1, ink);
      // White ink over the panel, with the alpha divided out again. Half ink gives an opacity of
      // 0.75, a white share of 0.5 / 0.75 and so a level of 212.
      row[x] = to_pixel(grey(mix(panel_level, 255, ink / opacity)), opacity);
    }
  });
}

}  // namespace vantorel::artwork
