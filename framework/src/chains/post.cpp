/*
 * Ends the pipeline: blends the processed picture with the unprocessed one, adds gate weave, and
 * then draws the monitoring views for false colours and clipping. As in `Base`, availability at
 * construction fixes which stages exist and the conditions decide which run.
 */
#include "vantorel/framework/chains/post.h"

#include "vantorel/framework/stages/clipping_colors.h"
#include "vantorel/framework/stages/false_colors.h"
#include "vantorel/framework/stages/gate_weave.h"
#include "vantorel/framework/stages/output_blend.h"
#include "vantorel/framework/stages/stream_transform.h"

namespace vantorel::processor {
namespace {

bool false_colors_on(const State& s) { return s.output.false_colors.enabled; }
bool clipping_on(const State& s) { return s.output.clipping_colors.enabled; }

}  // namespace

Post::Post(const LaunchContext& context, const State& state) : StageChain(context, "Post Filter") {
  // Built without an unprocessed texture, which arrives later through `set_unprocessed`. The
  // pointer is kept for that call and stays null when the output is unavailable.
  if (state.output.available) output_blend_ = append<OutputBlendKernel>(always, state, nullptr);
  if (state.gate_weave.available) {
    append<GateWeaveKernel>([](const State& s) { return s.gate_weave.enabled; }, state);
  }
  if (state.output.false_colors.available || state.output.clipping_colors.available) add_monitor_views(state);
}

void Post::add_monitor_views(const State& state) {
  const bool converts = state.input.available || state.input.camera.available;
  const bool has_clipping = state.output.clipping_colors.available;
  // With both views, only clipping is judged in the working space; false colours show the output's own
  // levels.
  const Condition in_working_space = has_clipping ? clipping_on : false_colors_on;

  // This conversion and the one back at the end share a condition and must go on sharing it, or
  // the picture would leave the chain in the wrong space.
  if (converts) append<StreamTransform>(in_working_space, state.input.space, VNTL_Inverse);
  if (state.output.false_colors.available) append<FalseColorsKernel>(false_colors_on, state);
  if (has_clipping) append<ClippingColorsKernel>(clipping_on, state);
  if (converts) append<StreamTransform>(in_working_space, state.input.space, VNTL_Forward);
}

void Post::set_unprocessed(Texture unprocessed) {
  if (output_blend_) output_blend_->set_unprocessed(std::move(unprocessed));
}

}  // namespace vantorel::processor
