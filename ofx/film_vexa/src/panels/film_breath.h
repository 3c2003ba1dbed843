#pragma once

#include "panels/preset_context.h"

namespace vantorel::ofx {

class FilmBreathContext final : public PresetContext<states::FilmBreath> {
 public:
  explicit FilmBreathContext(Edition edition);

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
