#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vantorel/core/error.h"

namespace vantorel::platform {

/// Runs one external program on the calling thread.
class Launcher {
 public:
  /// Receives the process id and 0 once the program has ended, or -1 and -1 when it could not be started.
  using CompletionHandler = std::function<void(int, int)>;

  /// Keeps the previous path when this one cannot be read.
  Error set_path(const std::string& path);
  /// The program receives them unchanged, so a path among them must come from `to_system_path`.
  void set_arguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
  void set_completion_handler(CompletionHandler handler) { handler_ = std::move(handler); }

  /// Waits as long as the program runs. Its exit code is not read.
  Error run() const;

 private:
  std::string path_;
  std::vector<std::string> arguments_;
  CompletionHandler handler_;
};

}  // namespace vantorel::platform
