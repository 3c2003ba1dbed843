#pragma once

#include "edition.h"
#include "vantorel/core/state.h"
#include "vantorel/ofx/support/image_effect.h"

// The programs in the bundle's "apps" folder. Both calls wait for the program's end, and tell the user of any
// failure through the effect in place of throwing.
namespace vantorel::ofx {

/// Hands the state over in a temporary file.
void open_lut_generator(const OFX::ImageEffect& effect, const Edition& edition, const State& state);

/// Afterwards every profile is loaded anew.
void open_profile_fetcher(const OFX::ImageEffect& effect, const Edition& edition);

}  // namespace vantorel::ofx
