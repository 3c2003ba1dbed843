/*
 * Draws one piece of dust: a single crumb, a clump of crumbs or a crumb with threads, with a few
 * motes strewn around it. Crumbs are painted as noisy polygons and threads as rows of dabs. The
 * canvas keeps the lighter level where they overlap, so the parts merge without seams. All parts
 * draw from one random sequence, so adding or moving a draw changes everything drawn after it.
 */
#include "damage.h"
#include "noise.h"

namespace vantorel::artwork {
namespace {

// A crumb is a stretched polygon whose sides are bent by noise, so it has both facets and bays.
void draw_crumb(Canvas& canvas, Random& random, Point centre, float radius, float softness) {
  std::vector<Point> facets(random.integer(4, 7));
  for (std::size_t index = 0; index < facets.size(); ++index) {
    // The jitter stays below half a sector, so the sides keep their order. With four of them,
    // neighbours are 36 to 144 degrees apart, which always closes the polygon.
    const float angle = (index + random.uniform(-0.3f, 0.3f)) * full_turn / facets.size();
    // A longer normal brings its side closer: 1.6 puts it at 0.625 of the radius, 1.05 at about
    // 0.95.
    facets[index] = direction(angle) * random.uniform(1.05f, 1.6f);
  }
  const Point axis = direction(random.uniform(0, full_turn));
  const float stretch = random.uniform(1, 1.8f);
  const float level = random.uniform(0.75f, 1.1f);
  const Noise bend_x(random, radius * 0.9f, 3);
  const Noise bend_y(random, radius * 0.9f, 3);
  const Noise density(random, radius * 0.6f + 1, 3);

  canvas.paint(centre, 2 * radius + softness, [&](Point offset) {
    const Point bent = offset + Point{bend_x(offset), bend_y(offset)} * (0.5f * radius);
    // Stretching the distance across the axis makes the crumb narrower there. At 1.8, a side at 9
    // pixels moves in to 5.
    const Point local{dot(bent, axis), stretch * dot(bent, {-axis.y, axis.x})};
    // This circle cuts off far corners at 1.25 times the radius, where 0.8 * 1.25 = 1.
    float extent = 0.8f * length(local);
    for (const Point facet : facets) extent = std::max(extent, dot(local, facet));
    const float cover = smoothstep(radius + softness, radius - softness, extent);
    return cover * std::min(1.0f, level + 0.3f * density(offset));
  });
}

// Each crumb clings to the one before it, and they grow smaller away from the first.
void draw_clump(Canvas& canvas, Random& random, float size, float softness) {
  for (int arm = random.integer(2, 4); arm > 0; --arm) {
    Point position = canvas.centre();
    float radius = size * random.uniform(0.13f, 0.2f);
    float heading = random.uniform(0, full_turn);
    for (int link = random.integer(2, 4); link > 0; --link) {
      draw_crumb(canvas, random, position, radius, softness);
      heading += random.uniform(-1, 1);
      // The step uses the radius of the crumb just drawn, before it shrinks, so that the next one
      // overlaps it.
      position = position + direction(heading) * (radius * random.uniform(0.7f, 1.05f));
      radius *= random.uniform(0.55f, 0.85f);
    }
  }
}

// A short thread that trails from the middle and thins out.
void draw_tail(Canvas& canvas, Random& random, float size, float softness) {
  // Steps this much finer than the brush make the dabs run together into a thread.
  constexpr float step = 0.4f;
  const float tail_length = size * random.uniform(0.3f, 0.48f);
  const float thickness = 0.6f + size * random.uniform(0.012f, 0.03f);
  const float start = random.uniform(0, full_turn);
  const Noise curl(random, size * 0.25f, 2);
  Point position = canvas.centre();
  for (int index = 0; index * step < tail_length; ++index) {
    const float along = index * step;
    const float rest = 1 - along / tail_length;
    canvas.dab(position, {thickness * mix(0.4f, 1, rest), softness, mix(0.5f, 0.95f, rest)});
    // The noise bends away from `start` instead of adding to the last heading, so the bends do not
    // build up.
    position = position + direction(start + 2 * curl(along)) * step;
  }
}

void scatter_motes(Canvas& canvas, Random& random, float size, float softness) {
  // The limit grows with the patch: 1 for 16 pixels, 9 for 128.
  for (int mote = random.integer(0, static_cast<int>(size) / 14); mote > 0; --mote) {
    const Point heading = direction(random.uniform(0, full_turn));
    const Point position = canvas.centre() + heading * (size * random.uniform(0.22f, 0.42f));
    const float radius = 0.7f + size * random.uniform(0.003f, 0.025f);
    draw_crumb(canvas, random, position, radius, softness);
  }
}

}  // namespace

void draw_dust(Canvas& canvas, Random& random) {
  const float size = canvas.width();
  // Some dust lies on the base side of the film, out of focus.
  const float blur = random.chance(0.25f) ? random.uniform(0.03f, 0.06f) : random.uniform(0.004f, 0.018f);
  const float softness = 0.8f + size * blur;
  // Large dirt is seldom one solid piece.
  const float speck_share = size <= 32 ? 0.55f : 0.25f;

  // Up to 32 pixels, about 55 % are specks, 29 % clumps and 16 % lint. Above that it is 25, 49 and
  // 26 %.
  if (random.chance(speck_share)) {
    const float radius = 2 + size * random.uniform(0.11f, 0.2f);
    draw_crumb(canvas, random, canvas.centre(), radius, softness);
  } else if (random.chance(0.65f)) {
    draw_clump(canvas, random, size, softness);
  } else {
    const float radius = 1.5f + size * random.uniform(0.06f, 0.13f);
    draw_crumb(canvas, random, canvas.centre(), radius, softness);
    for (int tail = random.integer(1, 3); tail > 0; --tail) draw_tail(canvas, random, size, softness);
  }
  scatter_motes(canvas, random, size, softness);
}

}  // namespace vantorel::artwork
