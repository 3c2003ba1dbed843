/*
 * Writes a state as JSON from a copy whose profiles are resolved first; if resolving fails, the
 * copy is written as far as it got.
 */
#include "vantorel/user/state_file.h"

#include "vantorel/core/state_json.h"
#include "vantorel/user/profile_resolver.h"

namespace vantorel {

Error write_state_json(const State& state, std::ostream& stream, const platform::User& user) try {
  State resolved = state;
  std::ignore = ProfileResolver::resolve(resolved, user);
  return serialize_state(resolved, stream);
} catch (...) {
  return current_exception_error();
}

}  // namespace vantorel
