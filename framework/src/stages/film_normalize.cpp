/*
 * Runs a kernel whose one argument of its own is a direction, fixed when the object is
 * constructed.
 */
#include "vantorel/framework/stages/film_normalize.h"

namespace vantorel {

FilmNormalizeKernel::FilmNormalizeKernel(const LaunchContext& context, bool direction)
    : Kernel(context, "kernel_vantorel_clut_normalize"), direction_(direction) {}

void FilmNormalizeKernel::setup(CommandEncoder& encoder) { encoder.set_own(direction_); }

}  // namespace vantorel
