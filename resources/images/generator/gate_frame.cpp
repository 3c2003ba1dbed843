#include "gate_frame.h"

#include <vector>

#include "noise.h"

namespace vantorel::artwork {
namespace {

// The base stays a little above black so that a negative's holes show on it. The larger gauges are shown a
// stop brighter, which none of these colours may clip under.
constexpr Color film_base{14, 13, 12};
constexpr Color scorch{34, 17, 9};
constexpr Color ember{104, 52, 22};

// How far, in pixels, the aperture's shadow reaches into the picture and its flare into the base. The gate
// cache keeps only the outer quarters of a frame, and the thinnest frame line is 36 pixels.
constexpr float shadow_reach = 56;
constexpr float flare_reach = 30;
constexpr float shadow_opacity = 0.58f;
// No edge strays further than this from its place, nor is it softer.
constexpr float largest_stray = 22;

/// One place along one side of the aperture.
struct EdgePoint {
  float intrusion = 0;  ///< How far the edge stands into the window.
  float softness = 0;
  float heat = 0;  ///< The strength of the flare, from 0 to 1.
};
using Edge = std::vector<EdgePoint>;

void add_lumps(Edge& edge, Random& random, int count, float tallest) {
  for (; count > 0; --count) {
    const float place = random.uniform(0, edge.size());
    const float half_width = random.uniform(7, 30);
    const float height = tallest * random.uniform(0.3f, 1);
    const Noise outline(random, 8, 2);
    const int end = std::min<int>(place + half_width, edge.size());
    for (int index = std::max<int>(place - half_width, 0); index < end; ++index) {
      const float lump = smoothstep(half_width, 0, std::abs(index - place)) * (1 + 0.5f * outline(index));
      edge[index].intrusion = std::min(edge[index].intrusion + height * lump, largest_stray);
    }
  }
}

Edge make_edge(int size, Random& camera, Random& exposure) {
  const Noise bow(camera, 900, 2);
  const Noise file_marks(camera, 70, 4);
  const Noise focus(camera, 700, 2);
  const Noise shine(camera, 620, 4);
  const Noise emulsion(exposure, 26, 2);
  const Noise flicker(exposure, 420, 2);
  const float seating = exposure.uniform(-1.2f, 1.2f);

  Edge edge(size);
  for (int index = 0; index < size; ++index) {
    const float place = index;
    edge[index] = {.intrusion = seating + 3 * bow(place) + 2.8f * file_marks(place) + 1.1f * emulsion(place),
                   .softness = 6.5f + 2.5f * focus(place),
                   .heat = smoothstep(-0.55f, 0.85f, shine(place) + 0.35f * flicker(place))};
  }
  add_lumps(edge, camera, size / 1000, 9);
  add_lumps(edge, exposure, exposure.integer(0, size / 1100), 7);

  // Steps too fine to see let most rows and columns repeat their neighbours, which compresses far better.
  const auto snap = [](float value, float step) { return std::round(value / step) * step; };
  for (EdgePoint& point : edge) {
    point = {snap(point.intrusion, 0.5f), snap(point.softness, 0.5f), snap(point.heat, 1.0f / 24)};
  }
  return edge;
}

// `distance` is measured from the aperture's edge, and is negative in the picture.
Pixel shade(float distance, float softness, float heat, float shadow) {
  const float cover = smoothstep(-softness, softness, distance);
  const Color unlit = mix(scorch, film_base, smoothstep(-12, 6, distance));
  const float flare = heat * falloff(std::abs(distance), distance > 0 ? flare_reach : flare_reach / 2);
  return to_pixel(mix(unlit, ember, flare), mix(shadow, 1, cover));
}

class Aperture {
 public:
  Aperture(const GateFormat& format, float corner_radius, Random& camera, Random& exposure)
      : format_(format),
        corner_radius_(corner_radius),
        left_(make_edge(format.frame_height, camera, exposure)),
        right_(make_edge(format.frame_height, camera, exposure)),
        top_(make_edge(format.frame_width, camera, exposure)),
        bottom_(make_edge(format.frame_width, camera, exposure)) {}

  void paint_row(int y, std::span<Pixel> row) const {
    // Nearly all of a frame is plain base or clear window, so only a band along the edges is worked out.
    constexpr int outer = flare_reach + largest_stray;
    constexpr int inner = shadow_reach + largest_stray;
    std::ranges::fill(row, base_);
    const int depth = std::min(y - format_.window_top, format_.window_bottom - 1 - y);
    if (depth < -outer) return;

    const int end = format_.window_right + outer;
    const int corner = inner + static_cast<int>(corner_radius_);
    const int side = depth < corner ? corner : inner;
    const int clear_begin = depth < inner ? end : format_.window_left + side;
    const int clear_end = depth < inner ? end : format_.window_right - side;
    for (int x = format_.window_left - outer; x < clear_begin; ++x) row[x] = pixel_at(x, y);
    std::ranges::fill(row.subspan(clear_begin, clear_end - clear_begin), clear_);
    for (int x = clear_end; x < end; ++x) row[x] = pixel_at(x, y);
  }

 private:
  Pixel pixel_at(int x, int y) const {
    const Point point = pixel_centre(x, y);
    const bool on_left = x < format_.frame_width / 2;
    const bool on_top = y < format_.frame_height / 2;
    const EdgePoint& upright = on_left ? left_[y] : right_[y];
    const EdgePoint& level = on_top ? top_[x] : bottom_[x];
    const Point beyond{on_left ? format_.window_left - point.x : point.x - format_.window_right,
                       on_top ? format_.window_top - point.y : point.y - format_.window_bottom};
    const float distance =
        rounded_box_distance(beyond + Point{upright.intrusion, level.intrusion}, corner_radius_);
    // The shadow is too diffuse to follow the ragged edge, and a sharp corner would give it a mitre.
    const float depth = -rounded_box_distance(beyond, std::max(corner_radius_, shadow_reach / 2));
    const float turn = corner_radius_ + flare_reach;
    const float uprightness = smoothstep(-turn, turn, beyond.x - beyond.y);
    return shade(distance, mix(level.softness, upright.softness, uprightness),
                 mix(level.heat, upright.heat, uprightness), shadow_opacity * falloff(depth, shadow_reach));
  }

  GateFormat format_;
  float corner_radius_;
  Edge left_;
  Edge right_;
  Edge top_;
  Edge bottom_;
  Pixel base_ = to_pixel(film_base, 1);
  Pixel clear_ = to_pixel(scorch, 0);
};

}  // namespace

Png draw_gate_frame(const GateFormat& format, float corner_radius, Random camera, Random& exposure) {
  const Aperture aperture(format, corner_radius, camera, exposure);
  return encode_png(format.frame_width, format.frame_height, PixelLayout::rgba,
                    [&](int y, std::span<Pixel> row) { aperture.paint_row(y, row); });
}

Png draw_empty_frame(const GateFormat& format) {
  return encode_png(format.frame_width, format.frame_height, PixelLayout::rgba, [](int, std::span<Pixel>) {});
}

}  // namespace vantorel::artwork
