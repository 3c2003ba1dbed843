#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantorel {

/// Runs a program without a shell and waits for its end. The child receives each argument unchanged.
/// Returns its process id, or nothing when it could not be started.
std::optional<int> run_process(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace vantorel
