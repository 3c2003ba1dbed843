// Stands in for the LUT generator: it checks what the plug-in hands over and bakes nothing.

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tool.h"
#include "vantorel/core/files.h"
#include "vantorel/tools/tool_log.h"

void vantorel::tools::run_tool(const Arguments& arguments) {
  constexpr std::size_t state_file = 9;
  std::string state;
  if (arguments.size() > state_file) state = read_file(arguments[state_file]).value_or(std::string());
  log_tool_run("CubeSmith", arguments, state);

  check_command_line(
      arguments, {"-c", any_value, "--title", any_value, "--gpu-lib-path", any_value, "--installation-path",
                  any_value, "--profile-state-file", any_value, "--scale-mode-off"});
  if (!nlohmann::json::parse(state, nullptr, false).contains("state")) {
    throw std::runtime_error(arguments[state_file] + " holds no complete state");
  }
}
