/*
 * Launches a kernel that is looked up once, when its `Function` is made. `execute` lets the binder
 * fill a fresh encoder and return the size, divides that into blocks, checks the arguments, queues
 * the launch and notes the uses. The context stays current throughout, as the driver calls and
 * `note_uses` need it.
 */
#include "backend_interface.h"
#include "check.h"
#include "command_encoder.h"

namespace vantorel {
namespace cuda {
namespace {

// Only text for the message of a failed launch, so changing it does not change the call.
constexpr char launch_call[] =
    "cuLaunchKernel( kernel_, compute_size.grid.width, compute_size.grid.height, compute_size.grid.depth, "
    "compute_size.block.width, compute_size.block.height, compute_size.block.depth, 0, "
    "command_->get_cu_command_queue(), encoder->args_.data(), nullptr)";

const LoadedKernel& find_kernel(const Context& context, const std::string& library_path,
                                const std::string& name) {
  const CurrentContext current = context.push_context();
  return context.device().kernels().find_or_load(library_path, name);
}

class Function final : public impl::Function {
 public:
  Function(const LaunchContext& context, const std::string& name)
      : context_(context.queue), name_(name), kernel_(find_kernel(context_, context.library_path, name)) {}

  void execute(const vantorel::Function::Binder& binder, bool wait) override {
    const CurrentContext current = context_.push_context();
    CommandEncoder encoder(context_);
    const CommandEncoder::ComputeSize size = encoder.compute_launch_size(binder(encoder));
    // These point into the encoder's own bytes, so the encoder has to outlive the launch call. An
    // argument that does not fit throws here, before anything is queued.
    std::vector<void*> arguments = encoder.addresses_for(kernel_, name_);
    cuda_check(cuLaunchKernel(kernel_.function, size.grid.width, size.grid.height, size.grid.depth,
                              size.block.width, size.block.height, size.block.depth, 0,
                              context_.get_cu_command_queue(), arguments.data(), nullptr),
               launch_call, name_);
    // An event recorded before the launch would not cover it. The wait comes after, since it may
    // throw and the uses would then go unnoted.
    encoder.note_uses();
    // An event on the default stream would not wait for a non-blocking stream that the host lends.
    if (wait) cuda_check(cuCtxSynchronize(), "cuCtxSynchronize()", name_);
  }

  std::size_t get_max_block_size() const override { return context_.get_max_threads_per_block(); }

  // Goes through the same calculation as `execute`, with an encoder that binds nothing, so both
  // give the same grid.
  CommandEncoder::ComputeSize compute_launch_size(const CommandEncoder::Size& size) const override {
    return CommandEncoder(context_).compute_launch_size(size);
  }

 private:
  // Declared before `kernel_`, which is looked up through it, and its share in the device context
  // keeps that context's kernels loaded.
  Context context_;
  std::string name_;
  const LoadedKernel& kernel_;
};

}  // namespace
}  // namespace cuda

std::unique_ptr<impl::Function> impl::make_function(const LaunchContext& context,
                                                    const std::string& kernel_name) {
  return std::make_unique<cuda::Function>(context, kernel_name);
}

}  // namespace vantorel
