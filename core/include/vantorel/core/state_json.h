#pragma once

#include <iosfwd>

#include "vantorel/core/error.h"

namespace vantorel {

struct State;

/// Writes the state file that the LUT generator reads, and flushes the stream. Profile references are written
/// as they stand, so resolve them first. A stream that fails gives `error_code::failure`.
Error serialize_state(const State& state, std::ostream& stream);

}  // namespace vantorel
