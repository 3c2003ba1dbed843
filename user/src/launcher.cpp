#include "vantorel/user/launcher.h"

#include "vantorel/core/files.h"
#include "vantorel/core/process.h"

namespace vantorel::platform {

Error Launcher::set_path(const std::string& path) {
  if (check_file_access(path, FileAccess::read)) return Error(error_code::not_found);
  path_ = path;
  return {};
}

Error Launcher::run() const {
  if (const std::optional<int> process_id = run_process(path_, arguments_)) {
    if (handler_) handler_(*process_id, 0);
    return {};
  }
  if (handler_) handler_(-1, -1);

  std::string shown_command = path_;
  for (const std::string& argument : arguments_) shown_command += " \"" + argument + '"';
  return Error(error_code::process_not_started,
               format_error_message("CreateProcess failed for %s", shown_command.c_str()));
}

}  // namespace vantorel::platform
