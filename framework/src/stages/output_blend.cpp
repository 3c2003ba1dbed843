/*
 * Gives the blend kernel the unprocessed picture, held since construction, and the output opacity
 * mapped through its slider's range.
 */
#include "vantorel/framework/stages/output_blend.h"

namespace vantorel {

OutputBlendKernel::OutputBlendKernel(const LaunchContext& context, const State& state, Texture unprocessed)
    : Stage(context, "kernel_vantorel_output_blend", state), unprocessed_(std::move(unprocessed)) {}

void OutputBlendKernel::setup(CommandEncoder& encoder) {
  encoder.set_own(unprocessed_, map_range(state().output.opacity));
}

}  // namespace vantorel
