/*
 * Declares the grain panel, whose own part is the set of controls.
 */
#pragma once

#include "panels/preset_context.h"

namespace vantorel::ofx {

class GrainContext final : public PresetContext<states::Grain> {
 public:
  explicit GrainContext(Edition edition);

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
