#pragma once

#include <vector>

#include "vantorel/framework/overscan/gate_definition.h"

namespace vantorel {

/// The built-in gates in menu order.
std::vector<OverscanBundleDefinition> gate_table();

}  // namespace vantorel
