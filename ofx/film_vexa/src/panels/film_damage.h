#pragma once

#include "panels/preset_context.h"

namespace vantorel::ofx {

class FilmDamageContext final : public PresetContext<states::FilmDamage> {
 public:
  explicit FilmDamageContext(Edition edition);

  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
