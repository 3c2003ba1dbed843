#pragma once

#include "panels/control.h"
#include "vantorel/ofx/support/effect_descriptor.h"

namespace vantorel::ofx {

/// Declares the rows in order, with their fields' present values as defaults, and puts all but the groups on
/// the page.
void declare(const Controls& controls, const OFX::PageParamDescriptor& page,
             const OFX::ImageEffectDescriptor& descriptor);

}  // namespace vantorel::ofx
