/*
 * Feeds a kernel the black and white points as levels, then the expansion's impact and mode just
 * as the state holds them.
 */
#include "vantorel/framework/stages/film_expand.h"

namespace vantorel {

FilmExpandKernel::FilmExpandKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_film_expand", state) {}

void FilmExpandKernel::setup(CommandEncoder& encoder) {
  const states::Expand& expand = state().expand;
  encoder.set_own(expand.blacks.level(), expand.whites.level(), expand.value.impact, expand.value.mode);
}

}  // namespace vantorel
