/*
 * Hands a kernel its four film compression settings in a fixed order: impact, range and colour
 * density go through map_range, the white point through its own level().
 */
#include "vantorel/framework/stages/film_compression.h"

namespace vantorel {

FilmCompression::FilmCompression(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_vantorel_film_compression", state) {}

void FilmCompression::setup(CommandEncoder& encoder) {
  const states::FilmCompression& compression = state().film_compression;
  encoder.set_own(map_range(compression.impact), map_range(compression.range),
                  compression.white_point.level(), map_range(compression.color_density));
}

}  // namespace vantorel
