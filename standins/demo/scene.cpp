/*
 * Computes a picture by following rays from a fixed camera through a scene held in constants and a
 * few surface functions. `draw_scene` shares the rows among threads, `expose` averages several
 * rays for each pixel, `shade` lights the point that a ray meets, and `trace` finds that point and
 * serves for shadows too. Colours stay linear from `from_hex` until `expose` encodes them. The
 * only shared state is read-only once built, so the threads need no locks.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>

// A small ray tracer. Lengths are arbitrary, y is up, z leads away from the camera, and light is linear.
namespace vantorel::demo {
namespace {

using Vector = cv::Vec3f;
using Color = cv::Vec3f;

constexpr float display_gamma = 2.2f;
// Doubles as the mark for "nothing hit": `shade` takes a smaller distance as a hit.
constexpr float far_away = 1e9f;
constexpr float wall_z = 3;
constexpr float chart_z = 1.2f;
constexpr int samples_per_pixel = 24;

const Vector camera{0, 1.7f, -6.5f};
const Vector key_light{-5, 5.5f, -4};
const Color key_color{1.15f, 1.0f, 0.84f};
const Color fill_color{0.09f, 0.11f, 0.15f};
// In scene units with y up, so `y` is the lower edge and `br().y` the upper one, here 2.07. The
// same holds for `window`.
const cv::Rect2f chart{-3.5f, 0.02f, 3.0f, 2.05f};
const cv::Rect2f window{0.5f, 1.0f, 4.0f, 2.7f};

constexpr int chart_columns = 6;
constexpr int chart_rows = 4;
constexpr unsigned chart_patches[chart_rows][chart_columns] = {
    {0x735244, 0xc29682, 0x627a9d, 0x576c43, 0x8580b1, 0x67bdaa},
    {0xd67e2c, 0x505ba6, 0xc15a63, 0x5e3c6c, 0x9dbc40, 0xe0a32e},
    {0x383d96, 0x469449, 0xaf363c, 0xe7c71f, 0xbb5695, 0x0885a1},
    {0xf3f3f2, 0xc8c8c8, 0xa0a0a0, 0x7a7a79, 0x555555, 0x343434}};

// Takes 0xRRGGBB and undoes the display gamma, so that light can be added linearly: a channel of
// 0x80 becomes (128 / 255) ^ 2.2, about 0.22.
Color from_hex(unsigned code) {
  const auto channel = [&](int shift) { return std::pow((code >> shift & 0xff) / 255.0f, display_gamma); };
  return {channel(16), channel(8), channel(0)};
}

// Emission shows even in shadow; albedo and gloss scale the light that arrives.
struct Surface {
  Color albedo;
  Color emission;
  float gloss = 0;
};

struct Hit {
  float distance = far_away;
  Vector normal;
  Surface surface;
};

struct Sphere {
  Vector centre;
  float radius;
  Surface surface;
};

/// Four skin tones on the table, and a string of bulbs on the wall.
std::vector<Sphere> make_spheres() {
  std::vector<Sphere> spheres;
  float x = -0.35f;
  for (const unsigned skin : {0xf0c4a8, 0xd29f7c, 0xa56f4b, 0x66412c}) {
    // The centre's height equals the radius, so the spheres rest on the table at y = 0. The step
    // of 1.05 exceeds the diameter of 0.92 and leaves gaps.
    spheres.push_back({{x, 0.46f, -0.7f + 0.25f * x}, 0.46f, {from_hex(skin), {}, 0.5f}});
    x += 1.05f;
  }
  for (int bulb = 0; bulb < 8; ++bulb) {
    // Runs from -1 to 1 over the eight bulbs. Its square lets the string sag, from 3.4 at the ends
    // to about 2.86 near the middle.
    const float along = bulb / 3.5f - 1;
    spheres.push_back(
        {{-2.3f + 2.1f * along, 2.85f + 0.55f * along * along, wall_z - 0.3f}, 0.075f, {{}, {9, 6, 3}}});
  }
  return spheres;
}

Surface sunset(float x, float y) {
  const float ridge = 1.6f + 0.16f * std::sin(1.7f * x) + 0.06f * std::sin(5.1f * x + 1);
  // The nearer hills stay at least 0.13 below the ridge, so they must be tested first; the second
  // test would otherwise take their points.
  if (y < ridge - 0.25f + 0.12f * std::sin(2.9f * x)) return {{}, {0.02f, 0.035f, 0.025f}};
  if (y < ridge) return {{}, {0.09f, 0.09f, 0.13f}};
  const float height = std::clamp((y - 1.5f) / 2.0f, 0.0f, 1.0f);
  const Color sky =
      Color(1.2f, 0.55f, 0.2f) * (1 - height) * (1 - height) + Color(0.2f, 0.38f, 0.72f) * height;
  const float from_sun = std::hypot(x - 3.1f, y - 2.1f);
  return {{}, sky + Color(1, 0.8f, 0.5f) * (from_sun < 0.22f ? 20 : 0.9f * std::exp(-2.5f * from_sun))};
}

Surface wall(float x, float y) {
  if (!window.contains({x, y})) return {from_hex(0x3f4a4c)};
  // `remainder` gives the distance to the nearest multiple, so bars appear at x = 0.5, 1.83, 3.17
  // and 4.5, the window's edges included.
  const float to_bar = std::min(std::abs(std::remainder(x - window.x, window.width / 3)),
                                std::abs(std::remainder(y - window.y, window.height / 2)));
  return to_bar < 0.035f ? Surface{from_hex(0x1c1815)} : sunset(x, y);
}

Surface table(float x, float z) {
  const float figure = std::sin(26 * z + 2 * std::sin(0.9f * x + 3 * z)) * std::sin(7 * z + 0.3f * x);
  return {from_hex(0x84603f) * (1 + 0.18f * figure), {}, 0.1f};
}

Surface chart_face(float x, float y) {
  constexpr float border = 0.09f;
  const float column = (x - chart.x - border / 2) / (chart.width - border) * chart_columns;
  // Measured down from the upper edge, because row 0 of the patches is the top one.
  const float row = (chart.br().y - y - border / 2) / (chart.height - border) * chart_rows;
  const auto on_patch = [](float at, int count) {
    // The range test also keeps the array indices below valid. Near a whole number lies the dark
    // gap: x = -2 gives column 3.0 and so no patch.
    return at > 0 && at < count && std::abs(std::remainder(at, 1.0f)) > 0.07f;
  };
  if (!on_patch(column, chart_columns) || !on_patch(row, chart_rows)) return {from_hex(0x161616)};
  return {from_hex(chart_patches[static_cast<int>(row)][static_cast<int>(column)]) * 1.3f};
}

// `direction` must have length 1, or the sphere distances come out wrong. Each test replaces the
// hit only with a nearer one, so the order of the objects doesn't matter.
Hit trace(const Vector& from, const Vector& direction) {
  static const std::vector<Sphere> spheres = make_spheres();
  Hit hit;
  // The lower limit stops a shadow ray from hitting the surface it starts on. A ray parallel to a
  // plane gives infinity or NaN, and both fail this test.
  const auto is_nearer = [&](float distance) { return distance > 1e-3f && distance < hit.distance; };
  const auto at = [&](float distance) { return Vector(from + direction * distance); };

  if (const float d = (wall_z - from[2]) / direction[2]; is_nearer(d))
    hit = {d, {0, 0, -1}, wall(at(d)[0], at(d)[1])};
  if (const float d = -from[1] / direction[1]; is_nearer(d)) hit = {d, {0, 1, 0}, table(at(d)[0], at(d)[2])};
  if (const float d = (chart_z - from[2]) / direction[2];
      is_nearer(d) && chart.contains({at(d)[0], at(d)[1]})) {
    hit = {d, {0, 0, -1}, chart_face(at(d)[0], at(d)[1])};
  }
  for (const Sphere& sphere : spheres) {
    const Vector offset = sphere.centre - from;
    const float middle = offset.dot(direction);
    // Pythagoras at the ray's closest approach to the centre; negative means a miss. With the
    // centre 5 straight ahead and a radius of 0.46, the near side is at 4.54.
    const float half_chord_squared = sphere.radius * sphere.radius - offset.dot(offset) + middle * middle;
    if (half_chord_squared < 0) continue;
    if (const float d = middle - std::sqrt(half_chord_squared); is_nearer(d)) {
      hit = {d, (at(d) - sphere.centre) / sphere.radius, sphere.surface};
    }
  }
  return hit;
}

Color shade(const Vector& direction, const Vector& light) {
  const Hit hit = trace(camera, direction);
  const Vector point = camera + direction * hit.distance;
  const Vector to_light = cv::normalize(light - point);
  Color color = hit.surface.emission + hit.surface.albedo.mul(fill_color);
  // A hit at any distance counts as shadow, so nothing may be placed beyond the light.
  if (trace(point, to_light).distance < far_away) return color;
  const float highlight =
      std::pow(std::max(0.0f, hit.normal.dot(cv::normalize(to_light - direction))), 90.0f);
  const float facing = std::max(0.0f, hit.normal.dot(to_light));
  return color + (hit.surface.albedo * facing + Color::all(hit.surface.gloss * highlight)).mul(key_color);
}

/// A well-spread sequence from 0 to 1 for each irrational `step`.
float spread(int sample, float step) { return std::fmod(0.5f + sample * step, 1.0f); }

host::Pixel expose(int x, int y, int width, int height) {
  Color sum;
  for (int sample = 0; sample < samples_per_pixel; ++sample) {
    const float u = (x + spread(sample, 0.7549f) - width / 2.0f) / width;
    // Divided by the width as well, which keeps pixels square. `v` grows with `y`, so row 0 is the
    // bottom of the picture.
    const float v = (y + spread(sample, 0.5698f) - height / 2.0f) / width;
    // Moving the light by up to 1.5 between samples softens the shadows' edges.
    const Vector light = key_light + Vector(spread(sample, 0.618f), spread(sample, 0.4142f), 0) * 1.5f;
    const Color color = shade(cv::normalize(Vector(u, v - 0.06f, 0.98f)), light);
    // Clipped before averaging, so edges of bright areas stay smooth: half the samples at 20 and
    // half at 0 give 0.5, not 10.
    for (int c = 0; c < 3; ++c) sum[c] += std::min(color[c], 1.0f);
  }
  const auto encode = [&](int c) { return std::pow(sum[c] / samples_per_pixel, 1 / display_gamma); };
  return {encode(0), encode(1), encode(2), 1};
}

}  // namespace

host::Picture draw_scene(int width, int height) {
  host::Picture picture(width, height);
  // Each pixel depends only on its position and the size, and is written by one thread, so the
  // division of rows cannot change the result.
  cv::parallel_for_({0, height}, [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      for (int x = 0; x < width; ++x) picture.at(x, y) = expose(x, y, width, height);
    }
  });
  return picture;
}

}  // namespace vantorel::demo
