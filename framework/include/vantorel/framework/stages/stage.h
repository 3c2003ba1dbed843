#pragma once

#include "vantorel/core/state.h"
#include "vantorel/gpu/kernel.h"

namespace vantorel {

/// A kernel of a chain, driven by its own copy of the frame's state.
///
/// The chains run in place, so a stage that reads other pixels than the one it writes makes its own scratch.
class Stage : public Kernel {
 public:
  virtual void update(const State& state) { state_ = state; }

 protected:
  Stage(const LaunchContext& context, std::string kernel_name, const State& state)
      : Kernel(context, std::move(kernel_name)), state_(state) {}

  const State& state() const { return state_; }

  /// Hands the picture on unchanged, for a stage that finds it has nothing to do.
  void pass_through() const {
    if (get_source() != get_destination()) PassKernel(context()).process(get_source(), get_destination());
  }

 private:
  State state_;
};

}  // namespace vantorel
