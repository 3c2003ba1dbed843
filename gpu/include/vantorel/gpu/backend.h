#pragma once

#include <string>

#include "vantorel/gpu/launch_context.h"

// What the rest of the plug-in may know of the one back end that it is linked with.
namespace vantorel::backend {

enum class Kind { opencl, cuda };

Kind kind();

/// The file among the bundle's resources that holds the kernels; empty when they are in the module.
std::string kernel_library_file();

/// Lets a back end that compiles kernels keep the results below the user's folder.
void keep_compiled_kernels_in(const std::string& user_folder);

/// Returns when all work on the queue has finished, or has failed.
void wait_for(CommandQueue queue) noexcept;

}  // namespace vantorel::backend
