#pragma once

#include <string>

namespace vantorel {

/// What tells the builds of the plug-in apart on disk.
struct Deliverable {
  std::string name;            ///< Of the module, and of its bundle before ".ofx.bundle".
  std::string kernel_library;  ///< A file among the resources; empty when the kernels are in the module.
};

/// Called once, when the plug-in registers.
void set_deliverable(Deliverable deliverable);

/// The bundle's folder: its fixed install path on Windows, elsewhere the folder that holds the loaded module.
std::string get_bundle_path();

/// The kernel library in the bundle; empty for a deliverable that has none.
std::string get_default_library_path();

}  // namespace vantorel
