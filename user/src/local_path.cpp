#include "local_path.h"

namespace vantorel {

bool stays_inside_folder(std::string_view local_path) {
  constexpr std::string_view separators = "\\/";
  // Without a leading separator the path would lengthen the folder's own name.
  if (local_path.find_first_of(separators) != 0) return false;
  if (local_path.find('\0') != std::string_view::npos) return false;

  int depth = 0;
  while (!local_path.empty()) {
    local_path.remove_prefix(1);
    const std::string_view name = local_path.substr(0, local_path.find_first_of(separators));
    local_path.remove_prefix(name.size());

    // Windows drops trailing dots and spaces, so a name of nothing else is no step down.
    if (name.find_first_not_of(". ") != std::string_view::npos) {
      ++depth;
    } else if (name.starts_with("..") && --depth < 0) {
      return false;
    }
  }
  return depth > 0;
}

}  // namespace vantorel
