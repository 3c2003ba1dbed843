#pragma once

#include <iosfwd>

#include "vantorel/core/state.h"
#include "vantorel/user/user.h"

namespace vantorel {

/// Writes the state for the LUT generator, with as many of its profiles resolved as can be.
Error write_state_json(const State& state, std::ostream& stream, const platform::User& user);

}  // namespace vantorel
