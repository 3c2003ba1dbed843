/*
 * Filters along rows and then columns, iterations_ times, with each round after the first starting
 * from the destination's last result.
 */
#include "vantorel/gpu/morphology.h"

#include "vantorel/gpu/scratch.h"

namespace vantorel {

void MorphKernel::run() {
  const Texture rows = make_scratch(get_command_queue(), get_destination());
  for (std::size_t i = 0; i < iterations_; ++i) {
    apply(i == 0 ? get_source() : get_destination(), rows, size_, math::int2{1, 0});
    apply(rows, get_destination(), size_, math::int2{0, 1});
  }
}

}  // namespace vantorel
