#include "vantorel/core/bundle.h"

#include "os/system.h"

namespace vantorel {
namespace {

Deliverable& this_deliverable() {
  static Deliverable deliverable;
  return deliverable;
}

}  // namespace

void set_deliverable(Deliverable deliverable) { this_deliverable() = std::move(deliverable); }

std::string get_bundle_path() { return os::bundle_folder(this_deliverable().name); }

std::string get_default_library_path() {
  const std::string& file = this_deliverable().kernel_library;
  return file.empty() ? file : get_bundle_path() + "/Contents/Resources/" + file;
}

}  // namespace vantorel
