/*
 * Gives tools a shared entry point that turns any standard exception from run_tool into a line on
 * standard error and a failing exit code. check_command_line reports bad arguments by throwing, so
 * a usage text leaves by that same path.
 */
#include "tool.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "vantorel/standins/main.h"

int vantorel::program_main(const std::vector<std::string>& arguments) try {
  tools::run_tool(arguments);
  return EXIT_SUCCESS;
} catch (const std::exception& exception) {
  std::cerr << exception.what() << '\n';
  return EXIT_FAILURE;
}

namespace vantorel::tools {

void check_command_line(const Arguments& arguments, const Arguments& pattern, const Arguments& switches) {
  const auto matches = [](const std::string& given, const std::string& wanted) {
    return wanted == any_value || given == wanted;
  };
  auto [next, unmatched] = std::ranges::mismatch(arguments, pattern, matches);
  // Switches are optional but keep their order: for switches {a, b}, "b" alone passes, while "b a"
  // leaves "a" over and throws.
  for (const std::string& name : switches) {
    if (next != arguments.end() && *next == name) ++next;
  }
  if (unmatched == pattern.end() && next == arguments.end()) return;

  std::string usage = "Expected arguments:";
  for (const std::string& word : pattern) usage += ' ' + word;
  for (const std::string& name : switches) usage += " [" + name + ']';
  throw std::invalid_argument(usage);
}

}  // namespace vantorel::tools
