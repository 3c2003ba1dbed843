#pragma once

#include <cstdint>
#include <vector>

namespace vantorel {

/// The binary fraction of pi, most significant word first: 0x243f6a88, 0x85a308d3 and so on.
std::vector<std::uint32_t> pi_fraction(std::size_t word_count);

}  // namespace vantorel
