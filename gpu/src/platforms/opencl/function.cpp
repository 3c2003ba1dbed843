#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "backend_interface.h"
#include "command_encoder.h"
#include "program.h"

namespace vantorel {
namespace opencl {
namespace {

/// Guards the kernel cache, and each launch from its first argument until it is queued: arguments are state
/// of the kernel object, and a host may lend one queue to several threads.
std::mutex function_mutex;

/// The programs and kernels made so far, kept so that a frame's functions cost a look-up each.
class KernelCache {
 public:
  cl_kernel find_or_create(const Context& context, const std::string& library_path, const std::string& name) {
    // A program holds on to its context, so no later context can come to have the same handle.
    Library& library = libraries_[{context.context, context.device_id, library_path}];
    if (!library.program) library.program = build_program(context, library_path, name);

    Owned<cl_kernel>& kernel = library.kernels[{context.command_queue, name}];
    if (!kernel) kernel.reset(clCreateKernel(library.program.get(), name.c_str(), nullptr));
    if (!kernel) throw std::runtime_error("Unable to create kernel for: " + name);
    return kernel.get();
  }

 private:
  struct Library {
    Owned<cl_program> program;
    std::map<std::pair<cl_command_queue, std::string>, Owned<cl_kernel>> kernels;
  };

  std::map<std::tuple<cl_context, cl_device_id, std::string>, Library> libraries_;
};

cl_kernel find_kernel(const Context& context, const std::string& library_path, const std::string& name) {
  const std::lock_guard lock(function_mutex);
  static KernelCache cache;
  return cache.find_or_create(context, library_path, name);
}

cl_uint work_dimensions(const CommandEncoder::ComputeSize& size) {
  if (size.grid.depth != 1 || size.block.depth != 1) return 3;
  return size.grid.height != 1 || size.block.height != 1 ? 2 : 1;
}

class Function final : public impl::Function {
 public:
  Function(const Context& context, const std::string& library_path, const std::string& name)
      : queue_(context.command_queue),
        name_(name),
        kernel_(find_kernel(context, library_path, name)),
        encoder_(kernel_, name, context.device_id) {}

  void execute(const vantorel::Function::Binder& binder, bool wait) override {
    cl_event completion = nullptr;
    enqueue(binder, wait ? &completion : nullptr);
    if (!wait) return;
    const Owned<cl_event> owner(completion);
    check(clWaitForEvents(1, &completion), "Unable to waiting execution of kernel: ");
  }

  std::size_t get_max_block_size() const override { return encoder_.get_max_block_size(); }

  CommandEncoder::ComputeSize compute_launch_size(const CommandEncoder::Size& size) const override {
    return encoder_.compute_launch_size(size);
  }

 private:
  void enqueue(const vantorel::Function::Binder& binder, cl_event* completion) {
    const std::lock_guard lock(function_mutex);
    const CommandEncoder::ComputeSize size = compute_launch_size(binder(encoder_));
    const std::array global{size.grid.width, size.grid.height, size.grid.depth};
    const std::array local{size.block.width, size.block.height, size.block.depth};
    check(clEnqueueNDRangeKernel(queue_, kernel_, work_dimensions(size), nullptr, global.data(), local.data(),
                                 0, nullptr, completion),
          "Unable to enqueue kernel: ");
  }

  void check(cl_int status, const char* what) const {
    if (status != CL_SUCCESS)
      throw std::runtime_error(what + name_ + " error code: " + std::to_string(status));
  }

  cl_command_queue queue_;
  std::string name_;
  cl_kernel kernel_;
  CommandEncoder encoder_;
};

}  // namespace
}  // namespace opencl

std::unique_ptr<impl::Function> impl::make_function(const LaunchContext& context,
                                                    const std::string& kernel_name) {
  return std::make_unique<opencl::Function>(opencl::Context(context.queue), context.library_path,
                                            kernel_name);
}

}  // namespace vantorel
