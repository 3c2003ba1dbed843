#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

const Texture& MaskedStage::overscan_mask() {
  if (!overscan_mask_) {
    constexpr std::array<float, 4> white{1, 1, 1, 1};
    overscan_mask_ = TextureDesc{.width = 1, .height = 1}.make(get_command_queue(), white.data());
  }
  return overscan_mask_;
}

}  // namespace vantorel
