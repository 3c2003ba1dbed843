#pragma once

#include <string>

namespace vantorel {

/// An OpenCL command queue or a CUDA stream. Work on one queue runs in order.
using CommandQueue = const void*;

/// Where and how kernels run. A kernel hands its own on to the kernels that it creates.
struct LaunchContext {
  CommandQueue queue = nullptr;
  bool wait_until_completed = false;  ///< Each launch blocks until the device has finished it.
  std::string library_path;           ///< Empty for the back end's own kernel library.
};

}  // namespace vantorel
