#pragma once

#include <string>

namespace vantorel {

/// Appends a line to the log file in a build with VANTOREL_LOGGING, and does nothing in any other.
[[gnu::format(VANTOREL_PRINTF, 1, 2)]] void log_message(const char* format, ...) noexcept;

/// Follows from "VANTOREL_LOGFILE" and "TEMP" as they are at the first call.
const std::string& log_file_path();

}  // namespace vantorel
