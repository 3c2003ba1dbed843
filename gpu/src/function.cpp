/*
 * Passes a kernel's launches and size queries on to the implementation that the linked back end
 * makes for its name and launch context.
 */
#include "vantorel/gpu/function.h"

#include "backend_interface.h"

namespace vantorel {

CommandEncoder::Size Command::get_max_texture_size(TextureDesc::Type type) const {
  return impl::max_texture_size(get_command_queue(), type);
}

Texture Command::make_texture(std::size_t width, std::size_t height, std::size_t depth) const {
  // A height and depth of 1 give a 1-D texture, and any depth above 1 gives a 3-D one.
  const TextureDesc::Type type = TextureDesc::type_for(height, depth);
  return TextureDesc{.width = width, .height = height, .depth = depth, .type = type}.make(
      get_command_queue());
}

// `impl_` is made from the member because the parameter has been moved from by then, so
// `kernel_name_` must be initialised first.
Function::Function(const LaunchContext& context, std::string kernel_name)
    : Command(context),
      kernel_name_(std::move(kernel_name)),
      impl_(impl::make_function(context, kernel_name_)) {}

Function::~Function() = default;

std::size_t Function::get_max_block_size() const { return impl_->get_max_block_size(); }

CommandEncoder::ComputeSize Function::compute_launch_size(const CommandEncoder::Size& size) const {
  return impl_->compute_launch_size(size);
}

void Function::execute(const Binder& binder) { impl_->execute(binder, get_wait_completion()); }

}  // namespace vantorel
