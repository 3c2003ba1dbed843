#pragma once

#include "panels/preset_context.h"

namespace vantorel::ofx {

class HalationContext final : public PresetContext<states::Halation> {
 public:
  explicit HalationContext(Edition edition);

  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;

 private:
  Controls controls(State& state) override;

  /// Pushes the other threshold along when one has passed it.
  void order_thresholds(const std::string& moved, OfxTime time);
};

}  // namespace vantorel::ofx
