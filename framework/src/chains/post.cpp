#include "vantorel/framework/chains/post.h"

#include "vantorel/framework/stages/output_blend.h"

namespace vantorel::processor {

Post::Post(const LaunchContext& context, const State& state) : StageChain(context, "Post Filter") {
  if (state.output.available)
    output_blend_ = append<OutputBlendKernel>([](const State&) { return true; }, state, nullptr);
}

void Post::set_unprocessed(Texture unprocessed) {
  if (output_blend_) output_blend_->set_unprocessed(std::move(unprocessed));
}

}  // namespace vantorel::processor
