#pragma once

#include <string>
#include <vector>

// With "VANTOREL_TOOL_LOG" naming a file, each run of a stand-in tool adds a line to it for tests to check.
namespace vantorel::tools {

inline constexpr char tool_log_variable[] = "VANTOREL_TOOL_LOG";

struct ToolRun {
  std::string tool;  ///< "StockCourier" or "CubeSmith".
  std::vector<std::string> arguments;
  std::string state;         ///< What the LUT generator found in its state file.
  std::string scale_factor;  ///< "QT_SCALE_FACTOR" as the tool saw it.
};

void log_tool_run(const std::string& tool, const std::vector<std::string>& arguments,
                  const std::string& state = {});

/// Oldest first; empty when no tool has run.
std::vector<ToolRun> read_tool_log(const std::string& path);

}  // namespace vantorel::tools
