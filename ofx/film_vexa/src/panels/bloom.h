/*
 * Declares the bloom panel, a preset panel that supplies only its own control rows.
 */
#pragma once

#include "panels/preset_context.h"

namespace vantorel::ofx {

class BloomContext final : public PresetContext<states::Bloom> {
 public:
  explicit BloomContext(Edition edition);

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
