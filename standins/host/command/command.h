#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantorel::host {

/// Runs `vexa-host` and gives its exit code. Results go to `out`; progress, messages and errors to `log`.
int run_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& log);

}  // namespace vantorel::host
