#pragma once

#include <string>
#include <vector>

namespace vantorel::tools {

using Arguments = std::vector<std::string>;

/// The tool itself, which each program defines. It receives its arguments in UTF-8 and throws on failure.
void run_tool(const Arguments& arguments);

/// Stands for any one argument in a pattern.
inline constexpr char any_value[] = "<value>";

/// Throws unless the arguments follow the pattern, and then some of `switches` in their order.
void check_command_line(const Arguments& arguments, const Arguments& pattern, const Arguments& switches = {});

}  // namespace vantorel::tools
