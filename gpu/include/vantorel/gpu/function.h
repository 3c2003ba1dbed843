#pragma once

#include <functional>

#include "vantorel/gpu/command_encoder.h"

namespace vantorel {

namespace impl {
class Function;
}

/// Work bound to one command queue. One thread uses it at a time.
class Command {
 public:
  explicit Command(LaunchContext context) : context_(std::move(context)) {}
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;
  virtual ~Command() = default;

  const LaunchContext& context() const { return context_; }
  CommandQueue get_command_queue() const { return context_.queue; }
  bool get_wait_completion() const { return context_.wait_until_completed; }
  void set_wait_completion(bool wait) { context_.wait_until_completed = wait; }

  CommandEncoder::Size get_max_texture_size(TextureDesc::Type type) const;

  /// A float texture with as few dimensions as the size needs: a height of 1 gives a 1-D texture, which no
  /// picture kernel accepts. For a picture of any size use `TextureDesc::make`.
  Texture make_texture(std::size_t width, std::size_t height, std::size_t depth = 1) const;

 private:
  LaunchContext context_;
};

/// One named kernel of the kernel library. Loading, binding and launch failures throw `std::runtime_error`.
class Function : public Command {
 public:
  /// Binds every argument and returns the work items wanted. It may run under the back end's lock, so it must
  /// neither create nor launch a function.
  using Binder = std::function<CommandEncoder::Size(CommandEncoder&)>;

  Function(const LaunchContext& context, std::string kernel_name);
  ~Function() override;

  const std::string& get_kernel_name() const { return kernel_name_; }
  const std::string& get_library_path() const { return context().library_path; }
  std::size_t get_max_block_size() const;
  CommandEncoder::ComputeSize compute_launch_size(const CommandEncoder::Size& size) const;

  void execute(const Binder& binder);

  /// Launches over `size` with all of the kernel's arguments, in order.
  template <class... Arguments>
  void launch(const CommandEncoder::Size& size, const Arguments&... arguments) {
    execute([&](CommandEncoder& encoder) {
      encoder.set_from(0, arguments...);
      return size;
    });
  }

  /// Launches a kernel of the usual form, one work item for each pixel of the destination.
  template <class... Arguments>
  void apply(const Texture& source, const Texture& destination, const Arguments&... own) {
    launch(CommandEncoder::Size::of(destination), source, destination, own...);
  }

 private:
  std::string kernel_name_;
  std::unique_ptr<impl::Function> impl_;
};

}  // namespace vantorel
