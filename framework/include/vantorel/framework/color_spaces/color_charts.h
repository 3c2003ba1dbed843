#pragma once

#include <array>
#include <vector>

#include "vantorel/core/option_lists.h"
#include "vantorel/gpu/math.h"

namespace vantorel {

/// The patches of a chart as CIE L*a*b*, row by row.
using ColorChart = std::vector<std::vector<math::float3>>;

/// In the order of `color_chart_names`. Most values are nominal, not measured: do not calibrate against them.
const std::array<ColorChart, color_chart_names.size()>& color_charts();

}  // namespace vantorel
