#include "vantorel/standins/main.h"

#include "vantorel/core/unicode.h"

// A plain `main` would receive its arguments in the locale's code page.
int wmain(int count, wchar_t** wide_arguments) {
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    const std::wstring_view argument = wide_arguments[i];
    arguments.push_back(vantorel::wide_to_utf8({argument.begin(), argument.end()}));
  }
  return vantorel::program_main(arguments);
}
