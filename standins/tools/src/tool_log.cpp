/*
 * Appends each tool run as one JSON object on its own line to the file that an environment
 * variable names, and reads such a file back line by line. The field names listed in the macro are
 * the JSON keys for both directions.
 */
#include "vantorel/tools/tool_log.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"

namespace vantorel::tools {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ToolRun, tool, arguments, state, scale_factor)

void log_tool_run(const std::string& tool, const std::vector<std::string>& arguments,
                  const std::string& state) {
  const std::string path = get_env_utf8(tool_log_variable);
  if (path.empty()) return;
  const nlohmann::json line = ToolRun{tool, arguments, state, get_env_utf8("QT_SCALE_FACTOR")};
  // dump() without an indent escapes line breaks within strings, so a state of several lines still
  // fills one line of the log.
  std::ofstream(to_filesystem_path(path), std::ios::app) << line.dump() << '\n';
}

std::vector<ToolRun> read_tool_log(const std::string& path) {
  std::vector<ToolRun> runs;
  std::ifstream log(to_filesystem_path(path));
  for (std::string line; std::getline(log, line);) runs.push_back(nlohmann::json::parse(line).get<ToolRun>());
  return runs;
}

}  // namespace vantorel::tools
