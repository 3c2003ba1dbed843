#include "vantorel/core/log.h"

#include <fstream>
#include <mutex>

#include "formatting.h"
#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"

namespace vantorel {
namespace {

constexpr bool logging_enabled = VANTOREL_LOGGING;

std::string find_log_file() {
  if (std::string path = get_env_utf8("VANTOREL_LOGFILE"); !path.empty()) return path;
  const std::string folder = get_env_utf8("TEMP");
  return (folder.empty() ? "\\tmp" : folder) + "\\VantorelPluginLog.txt";
}

[[maybe_unused]] void append_line(const char* format, std::va_list arguments) noexcept {
  try {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::ofstream(to_filesystem_path(log_file_path()), std::ios::app)
        << format_arguments(format, arguments) << '\n';
  } catch (...) {
    // There is nowhere left to report it, and a lost line must not fail the caller.
  }
}

}  // namespace

const std::string& log_file_path() {
  static const std::string path = find_log_file();
  return path;
}

void log_message([[maybe_unused]] const char* format, ...) noexcept {
  if constexpr (logging_enabled) {
    std::va_list arguments;
    va_start(arguments, format);
    append_line(format, arguments);
    va_end(arguments);
  }
}

}  // namespace vantorel
