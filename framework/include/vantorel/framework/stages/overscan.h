#pragma once

#include "vantorel/framework/overscan/gate_definition.h"
#include "vantorel/framework/overscan/overscan_mask.h"
#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Frames the picture in a film gate, then publishes the mask of the perforations and calls the observers.
///
/// The vignette belongs inside the gate, so this stage applies it in place of the chain's own. It does so
/// too when no frame can be made, and then publishes nothing.
class OverscanKernel : public Stage, public OverscanMask {
 public:
  OverscanKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  /// The mask, or nothing when the destination has not been written.
  Texture frame_picture();
  Texture place_picture(const Texture& upright, const OverscanBundleDefinition& gate) const;
  void compose(const Texture& picture, const Texture& overlay, ImageSize upright,
               const Texture& result) const;
};

}  // namespace vantorel
