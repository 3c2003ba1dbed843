#include "vantorel/core/environment.h"

#include "os/system.h"

namespace vantorel {

std::string get_env_utf8(const std::string& name) { return find_env_utf8(name).value_or(""); }

const std::string& temp_folder_path() {
  static const std::string path = [] {
    const std::string folder = get_env_utf8("TEMP");
    return (folder.empty() ? os::fallback_temp_folder() : folder) + '\\';
  }();
  return path;
}

}  // namespace vantorel
