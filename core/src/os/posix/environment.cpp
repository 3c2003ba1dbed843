#include "vantorel/core/environment.h"

#include <cstdlib>

#include "os/system.h"

namespace vantorel {

std::optional<std::string> find_env_utf8(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return value;
}

void set_env_utf8(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

std::string os::fallback_temp_folder() {
  const std::string folder = get_env_utf8("TMPDIR");
  return folder.empty() ? "/tmp" : folder;
}

std::string local_app_data_folder() {
  if (std::string folder = get_env_utf8("XDG_DATA_HOME"); !folder.empty()) return folder;
  const std::string home = get_env_utf8("HOME");
  return home.empty() ? home : home + "/.local/share";
}

}  // namespace vantorel
