#pragma once

#include "vantorel/core/state.h"
#include "vantorel/framework/chains/filter.h"

namespace vantorel::processor {

/// A filter whose entries follow a state. The edition decides which entries exist, once; each `update`
/// decides which of them run.
class StageChain : public Filter {
 public:
  /// Switches every entry, and hands the state to the stages that will run.
  virtual void update(const State& state);

 protected:
  using Condition = bool (*)(const State&);

  static bool always(const State& /*state*/) { return true; }

  using Filter::Filter;

  /// Appends a new kernel, made from this chain's context and the arguments.
  template <class KernelType, class... Arguments>
  std::shared_ptr<KernelType> append(Condition runs, Arguments&&... arguments) {
    auto kernel = std::make_shared<KernelType>(context(), std::forward<Arguments>(arguments)...);
    add(kernel);
    conditions_.emplace_back(kernel, runs);
    return kernel;
  }

 private:
  std::vector<std::pair<std::shared_ptr<Kernel>, Condition>> conditions_;
};

}  // namespace vantorel::processor
