#pragma once

#include <functional>
#include <vector>

#include "gamut.h"

namespace vantorel::color_tables {

constexpr int points = 65;

/// The colour at a lattice point, whose indices run from 0 to `points - 1`.
using Table = std::function<Rgb(const Rgb& point)>;

/// Forward then inverse, for each space, in the order in which the plug-in expects them.
std::vector<Table> all_tables();

}  // namespace vantorel::color_tables
