/*
 * Hands out the overscan mask, creating and keeping a one-pixel texture of ones if none is set.
 */
#include "vantorel/framework/stages/masked_stage.h"

#include "vantorel/gpu/constant_tables.h"

namespace vantorel {

const Texture& MaskedStage::overscan_mask() {
  if (!overscan_mask_) overscan_mask_ = constant_pixel(get_command_queue(), {1, 1, 1, 1});
  return overscan_mask_;
}

}  // namespace vantorel
