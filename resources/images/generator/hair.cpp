/*
 * Draws one fibre in three steps: it traces a path by adding up small turns, scales that path to
 * fill most of the canvas, and stamps overlapping soft dabs along it. Thickness, focus and
 * brightness vary with the position along the path. Crossing strands do not add up, because the
 * canvas keeps the lighter level.
 */
#include "damage.h"
#include "noise.h"

namespace vantorel::artwork {
namespace {

// A path of length 1 whose curvature drifts. Some fibres also have a tight curl or a kink.
std::vector<Point> trace_fibre(Random& random, int steps) {
  const Noise drift(random, random.uniform(0.2f, 0.5f), 3);
  const float waviness = random.uniform(5, 20);
  const float bow = random.uniform(-2.5f, 2.5f);
  // A curl of 45 that lies wholly within the path turns it by 45 * 0.16 = 7.2 radians, a little
  // more than a full loop.
  const float curl = random.chance(0.4f) ? random.uniform(-45, 45) : 0;
  const float curl_at = random.uniform(0.3f, 1);
  const float kink = random.chance(0.3f) ? random.uniform(-1.1f, 1.1f) : 0;
  const int kink_step = random.integer(steps / 5, steps * 4 / 5);

  std::vector<Point> path{{0, 0}};
  float heading = random.uniform(0, full_turn);
  for (int step = 1; step < steps; ++step) {
    const float along = static_cast<float>(step) / steps;
    const float curvature =
        bow + waviness * drift(along) + curl * smoothstep(0.16f, 0, std::abs(along - curl_at));
    // Curvature is in radians per path length, so dividing by the steps keeps the shape
    // independent of their number. The kink is a sudden turn and goes in whole, once.
    heading += curvature / steps + (step == kink_step ? kink : 0);
    path.push_back(path.back() + direction(heading) * (1.0f / steps));
  }
  return path;
}

void fit_path(std::vector<Point>& path, Point centre, float extent) {
  const auto [left, right] = std::ranges::minmax(path, {}, &Point::x);
  const auto [top, bottom] = std::ranges::minmax(path, {}, &Point::y);
  const Point middle{(left.x + right.x) / 2, (top.y + bottom.y) / 2};
  // The longer side decides, which keeps the proportions: a path 0.5 by 0.2 fitted to 100 becomes
  // 100 by 40. The path must not be a single point.
  const float scale = extent / std::max(right.x - left.x, bottom.y - top.y);
  for (Point& point : path) point = centre + (point - middle) * scale;
}

}  // namespace

void draw_hair(Canvas& canvas, Random& random) {
  const float size = canvas.width();
  // Ten steps per pixel of width put the dabs of a straight fibre less than 0.09 pixels apart. A
  // curled one is enlarged more, which spreads them.
  std::vector<Point> path = trace_fibre(random, 10 * canvas.width());
  fit_path(path, canvas.centre(), size * random.uniform(0.66f, 0.86f));

  const float thickness = (1 + size / 220) * random.uniform(0.85f, 1.35f);
  const float level = random.uniform(0.75f, 1);
  const Noise twist(random, 0.14f, 3);
  // Where the fibre lifts off the film it goes out of focus.
  const Noise lift(random, 0.45f);

  for (std::size_t index = 0; index < path.size(); ++index) {
    const float along = static_cast<float>(index) / path.size();
    // The first end is blunt, starting at about 0.42, while the other thins from 0.6 of the length
    // down to about 0.18.
    const float taper = smoothstep(-0.04f, 0.05f, along) * smoothstep(1.15f, 0.6f, along);
    const float defocus = smoothstep(0.1f, 1, lift(along));
    canvas.dab(path[index], {.radius = thickness * mix(0.35f, 1, taper) * (1 + 0.45f * twist(along)),
                             .softness = 0.8f + 1.3f * thickness * defocus,
                             .level = level * mix(0.55f, 1, taper) * (1 - 0.4f * defocus)});
  }
}

}  // namespace vantorel::artwork
