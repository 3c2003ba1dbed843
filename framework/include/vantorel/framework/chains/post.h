#pragma once

#include "vantorel/framework/chains/stage_chain.h"

namespace vantorel {

class OutputBlendKernel;

namespace processor {

/// What follows the look: its total impact, gate weave and the monitor views.
class Post : public StageChain {
 public:
  Post(const LaunchContext& context, const State& state);

  /// The picture that the look is faded in over. The chain cannot run without it.
  void set_unprocessed(Texture unprocessed);

 private:
  void add_monitor_views(const State& state);

  std::shared_ptr<OutputBlendKernel> output_blend_;
};

}  // namespace processor
}  // namespace vantorel
