#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// A stage that the overscan can confine to the picture inside the gate. Its kernel uses "overscan_mask.h".
class MaskedStage : public Stage {
 public:
  void set_overscan_mask(Texture mask) { overscan_mask_ = std::move(mask); }

 protected:
  using Stage::Stage;

  /// The mask, or else one white texel, which a kernel takes for no mask. `setup` may call it.
  const Texture& overscan_mask();

 private:
  Texture overscan_mask_;
};

}  // namespace vantorel
