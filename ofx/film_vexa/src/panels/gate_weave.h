/*
 * Declares a panel that adds only its controls to what PresetContext does.
 */
#pragma once

#include "panels/preset_context.h"

namespace vantorel::ofx {

class GateWeaveContext final : public PresetContext<states::GateWeave> {
 public:
  explicit GateWeaveContext(Edition edition);

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
