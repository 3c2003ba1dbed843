#pragma once

#include "vantorel/core/states/patch_state.h"
#include "vantorel/resources/image_tables.h"

namespace vantorel {

/// A gate shape or a perforation strip with its images.
struct PatchPreset {
  states::PatchState state;
  const ImageTable* images = nullptr;  ///< Lives as long as the module.
  /// The sides of the frame on which a strip is drawn, before any flip.
  bool left = true;
  bool right = true;
  float preset_value = 0;  ///< Describes the preset, and takes no part in drawing it.
};

}  // namespace vantorel
