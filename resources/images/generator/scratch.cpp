#include "damage.h"
#include "noise.h"

namespace vantorel::artwork {
namespace {

// Grit that is dragged along the film cuts all its streaks on the same course.
struct Course {
  float slant;
  float bow;
  float sway;
  Noise weave;

  /// `along` runs from 0 at the top to 1 at the bottom; the result is a share of the width, from the middle.
  float operator()(float along) const {
    const float from_middle = along - 0.5f;
    return slant * from_middle + bow * from_middle * from_middle + sway * weave(along);
  }
};

struct Streak {
  float offset;  ///< From the course, as a share of the width.
  float start;
  float end;
  float radius;
  float level;
  float broken;  ///< From 0 for a nearly whole line to 1 for a dotted one.
};

void draw_streak(Canvas& canvas, Random& random, const Course& course, const Streak& streak) {
  const float height = canvas.height();
  const Noise pressure(random, height * 0.22f, 4);
  const Noise chatter(random, 7, 2);
  const Noise tremor(random, 14, 2);
  const float skip_below = mix(-0.5f, 0.1f, streak.broken);

  constexpr int dabs_per_row = 2;
  for (int dab = 0; dab < dabs_per_row * canvas.height(); ++dab) {
    const float y = static_cast<float>(dab) / dabs_per_row;
    const float along = y / height;
    const float ends = smoothstep(streak.start, streak.start + 0.06f, along) *
                       smoothstep(streak.end, streak.end - 0.25f, along);
    const float depth = pressure(y) + 0.22f * chatter(y);
    const float contact = ends * smoothstep(skip_below, skip_below + 0.25f, depth);
    const float x = canvas.width() * (0.5f + streak.offset + course(along)) + 0.6f * tremor(y);
    canvas.dab({x, y}, {.radius = streak.radius * mix(0.3f, 1, contact) * (1 + 0.6f * depth),
                        .softness = 0.7f + 0.3f * streak.radius,
                        .level = streak.level * std::sqrt(contact) * (0.85f + 0.15f * chatter(y + height))});
  }
}

}  // namespace

void draw_scratch(Canvas& canvas, Random& random) {
  const Course course{random.uniform(-0.25f, 0.25f), random.uniform(-0.3f, 0.3f),
                      random.uniform(0.005f, 0.04f), Noise(random, 0.35f, 2)};
  const float radius = (1.7f + canvas.width() / 110.0f) * random.uniform(0.75f, 1.35f);

  draw_streak(
      canvas, random, course,
      {0, random.uniform(0.01f, 0.08f), random.uniform(0.94f, 1), radius, 1, random.uniform(0, 0.45f)});
  for (int companion = random.integer(0, 4); companion > 0; --companion) {
    const float start = random.uniform(0.02f, 0.5f);
    draw_streak(canvas, random, course,
                {random.uniform(-0.26f, 0.26f), start, random.uniform(start + 0.35f, 1),
                 radius * random.uniform(0.3f, 0.65f), random.uniform(0.3f, 0.85f), random.uniform(0.3f, 1)});
  }
}

}  // namespace vantorel::artwork
