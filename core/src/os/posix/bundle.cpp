#include <dlfcn.h>

#include "os/system.h"

namespace vantorel {
namespace {

/// The module is `<bundle>/Contents/<architecture>/<file>`.
std::string find_bundle_folder() {
  Dl_info module{};
  if (::dladdr(reinterpret_cast<void*>(&find_bundle_folder), &module) == 0) return {};
  std::error_code ignored;
  const std::filesystem::path file = std::filesystem::absolute(module.dli_fname, ignored).lexically_normal();
  return file.parent_path().parent_path().parent_path();
}

// Found at load: the host may have used a relative path, and may change its working folder later.
const std::string loaded_bundle = find_bundle_folder();

}  // namespace

std::string os::bundle_folder(const std::string& /*deliverable_name*/) { return loaded_bundle; }

}  // namespace vantorel
