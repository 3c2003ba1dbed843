/*
 * Gives a kernel two saturation numbers: a constant 0, then the print options' saturation after
 * map_range.
 */
#include "vantorel/framework/stages/film_saturation.h"

namespace vantorel {

FilmSaturationKernel::FilmSaturationKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_film_saturation", state) {}

void FilmSaturationKernel::setup(CommandEncoder& encoder) {
  constexpr float least_saturation = 0;
  encoder.set_own(least_saturation, map_range(state().print_options.saturation));
}

}  // namespace vantorel
