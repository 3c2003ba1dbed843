#include "vantorel/gpu/backend.h"

#include <stdexcept>

#include "backend_interface.h"
#include "program.h"
#include "releases.h"
#include "vantorel/core/files.h"

namespace vantorel::backend {

Kind kind() { return Kind::opencl; }

std::string kernel_library_file() { return {}; }

// The loader and its drivers give no reason when they list no device.
std::string driver_shortcoming() { return {}; }

void keep_compiled_kernels_in(const std::string& user_folder) {
  const std::string folder = user_folder + "/opencl_cache";
  opencl::set_opencl_cache_folder(folder);
  // Without the folder the kernels are compiled in every process, which costs only speed.
  if (check_file_access(folder, FileAccess::read_write)) std::ignore = create_directories_checked(folder);
}

// Every image and buffer holds on to its context, whose handle therefore stays taken.
QueueKey key_of(CommandQueue queue) {
  return {queue, reinterpret_cast<std::uintptr_t>(opencl::Context(queue).context)};
}

// An image holds on to its context, and so do the programs of the kernels that ran in it, so a context that
// its host has released lives on, with its number, until the process ends.
bool is_gone(std::uint64_t /*context*/) noexcept { return false; }

void wait_for(CommandQueue queue) noexcept { clFinish(opencl::to_cl_queue(queue)); }

QueueMark mark(CommandQueue queue) {
  opencl::Owned<cl_event> event = opencl::mark_queue(opencl::to_cl_queue(queue));
  if (!event) throw std::runtime_error("Unable to mark an OpenCL command queue");
  return event;
}

bool is_done(const QueueMark& mark) noexcept {
  return !mark || opencl::is_complete(static_cast<cl_event>(const_cast<void*>(mark.get())));
}

void wait_on_device(CommandQueue queue, const QueueMark& mark) {
  if (!mark) return;
  const auto event = static_cast<cl_event>(const_cast<void*>(mark.get()));
  if (clEnqueueBarrierWithWaitList(opencl::to_cl_queue(queue), 1, &event, nullptr) != CL_SUCCESS)
    throw std::runtime_error("Unable to let an OpenCL command queue wait for another");
}

// The driver destroys what was released once the work that uses it is done.
void collect_releases(CommandQueue /*queue*/) noexcept {}

}  // namespace vantorel::backend
