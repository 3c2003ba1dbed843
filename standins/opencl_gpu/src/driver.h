#pragma once

// What we define in the driver's place must be exported, though the tree hides symbols by default.
#pragma GCC visibility push(default)
#include <CL/cl.h>
#pragma GCC visibility pop
#include <dlfcn.h>

/// The OpenCL function that ours of the same name stands in front of.
#define DRIVER(function)                                                                             \
  ([] {                                                                                              \
    static const auto next = reinterpret_cast<decltype(&::function)>(::dlsym(RTLD_NEXT, #function)); \
    return next;                                                                                     \
  }())

namespace vantorel::opencl_gpu {

/// Whether the queue is on the second device of `vantorel_gpu_twice`.
bool is_on_second_device(cl_command_queue queue);

}  // namespace vantorel::opencl_gpu
