/*
 * Pairs the OpenCL handle types used here with the call that drops one reference to each, so that
 * a `std::unique_ptr` can own them.
 */
#pragma once

#include <CL/cl.h>

#include <memory>
#include <type_traits>

// Owners of OpenCL objects. The driver counts references, so they may be released in any order.
namespace vantorel::opencl {

// Left undefined, so that an `Owned` of a handle type without its own specialisation does not
// compile.
template <class Handle>
struct Release;

template <>
struct Release<cl_context> {
  void operator()(cl_context context) const { clReleaseContext(context); }
};
template <>
struct Release<cl_command_queue> {
  void operator()(cl_command_queue queue) const { clReleaseCommandQueue(queue); }
};
template <>
struct Release<cl_mem> {
  void operator()(cl_mem memory) const { clReleaseMemObject(memory); }
};
template <>
struct Release<cl_program> {
  void operator()(cl_program program) const { clReleaseProgram(program); }
};
template <>
struct Release<cl_kernel> {
  void operator()(cl_kernel kernel) const { clReleaseKernel(kernel); }
};
template <>
struct Release<cl_event> {
  void operator()(cl_event event) const { clReleaseEvent(event); }
};

// `cl_mem` is itself a pointer, so its pointee goes to `std::unique_ptr`, whose `get` then gives a
// `cl_mem` again.
template <class Handle>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Release<Handle>>;

}  // namespace vantorel::opencl
