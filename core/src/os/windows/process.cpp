#include "vantorel/core/process.h"

#include "os/windows/win32.h"
#include "vantorel/core/files.h"

namespace vantorel {
namespace {

/// The form from which a C runtime gets the argument back: backslashes are special only before a quote.
std::string quote(const std::string& argument) {
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '"') text.append(backslashes + 1, '\\');
    backslashes = c == '\\' ? backslashes + 1 : 0;
    text += c;
  }
  return text.append(backslashes, '\\') + '"';
}

}  // namespace

std::optional<int> run_process(const std::string& path, const std::vector<std::string>& arguments) {
  std::string line = quote(path);
  for (const std::string& argument : arguments) line += ' ' + quote(argument);
  std::wstring command_line = os::widen(line);
  // A broken text must not start the program without its arguments.
  if (command_line.empty()) return std::nullopt;

  STARTUPINFOW startup{.cb = sizeof startup};
  PROCESS_INFORMATION child{};
  if (!::CreateProcessW(to_filesystem_path(path).c_str(), command_line.data(), nullptr, nullptr,
                        /*bInheritHandles=*/FALSE, 0, nullptr, nullptr, &startup, &child)) {
    return std::nullopt;
  }
  const os::Handle process(child.hProcess), thread(child.hThread);
  ::WaitForSingleObject(process.get(), INFINITE);
  return static_cast<int>(child.dwProcessId);
}

}  // namespace vantorel
