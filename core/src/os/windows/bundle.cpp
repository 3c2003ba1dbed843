#include "os/system.h"

namespace vantorel {

std::string os::bundle_folder(const std::string& deliverable_name) {
  return R"(C:\Program Files\Common Files\OFX\Plugins\)" + deliverable_name + ".ofx.bundle";
}

}  // namespace vantorel
