#pragma once

#include <stdexcept>
#include <string>

namespace vantorel::host {

/// The OpenFX statuses that the host gives or expects.
namespace status {
constexpr int ok = 0;
constexpr int failed = 1;
constexpr int unknown = 3;
constexpr int missing_host_feature = 4;
constexpr int unsupported = 5;
constexpr int exists = 6;
constexpr int memory = 8;
constexpr int bad_handle = 9;
constexpr int bad_index = 10;
constexpr int bad_value = 11;
constexpr int reply_default = 14;
}  // namespace status

/// The plug-in answered an action with a failure.
struct ActionFailed : std::runtime_error {
  ActionFailed(const std::string& action, int answer)
      : std::runtime_error(action + " failed with status " + std::to_string(answer)), status(answer) {}

  int status;
};

}  // namespace vantorel::host
