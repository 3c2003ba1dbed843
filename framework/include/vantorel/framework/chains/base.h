#pragma once

#include "vantorel/framework/chains/stage_chain.h"

namespace vantorel::processor {

/// The look itself, in the order of a laboratory: from the footage's colour space through the camera's
/// optics, the negative and the print, and back.
class Base : public StageChain {
 public:
  Base(const LaunchContext& context, const State& state);

  void update(const State& state) override;

  /// The part of the frame that is picture, for the stages that care; the overscan supplies its own.
  void set_mask(RegionMask mask) { mask_ = std::move(mask); }

 private:
  void add_input(const State& state);
  void add_exposure(const State& state);
  void add_overscan(const State& state);
  void add_laboratory(const State& state);
  void add_finish(const State& state);

  RegionMask mask_;
};

}  // namespace vantorel::processor
