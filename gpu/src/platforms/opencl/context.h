#pragma once

#include "handles.h"
#include "vantorel/gpu/launch_context.h"

namespace vantorel::opencl {

inline cl_command_queue to_cl_queue(CommandQueue queue) {
  return static_cast<cl_command_queue>(const_cast<void*>(queue));
}

/// A view of a command queue with its device and its context.
struct Context {
  explicit Context(CommandQueue queue);

  cl_command_queue command_queue;
  cl_device_id device_id = nullptr;
  cl_context context = nullptr;
};

}  // namespace vantorel::opencl
