#pragma once

#include <cstring>

#include "device_context.h"
#include "vantorel/core/error.h"
#include "vantorel/gpu/launch_context.h"

namespace vantorel::cuda {

/// Lets `Context` find the streams of a context of ours without asking the driver.
void register_streams(const std::shared_ptr<DeviceContext>& context);

/// Makes the record of the contexts that we work in, the host's too, which the device cache's end waits on
/// and which must therefore be made before it. Not every device cache makes a context of ours.
void keep_track_of_contexts();

/// Whether the context of that id is one that its host has destroyed.
bool is_gone(ContextId id);

/// A stream, from the pool or from the host, with a share in the context that it belongs to.
class Context {
 public:
  explicit Context(CommandQueue queue);

  CUstream get_cu_command_queue() const { return stream_; }
  DeviceContext& device() const { return *device_; }
  const std::shared_ptr<DeviceContext>& shared_device() const { return device_; }
  [[nodiscard]] CurrentContext push_context() const { return CurrentContext(device_->handle()); }

  bool has_half_texture() const { return device_->properties().major >= 5; }
  std::size_t get_max_threads_per_block() const { return device_->properties().maxThreadsPerBlock; }

  /// Waits for the stream. A copy from or to pinned host memory is not over before then.
  void synchronize() const;

  /// Queues a copy of host bytes with `copy`, which takes a copy of them that the stream reads when it gets
  /// there, or the bytes themselves when they are held until the stream has been waited for. The context must
  /// be current.
  template <class Copy>
  void upload(const void* bytes, std::size_t length, bool is_held, Copy copy) const {
    if (is_held) {
      copy(bytes);
      return;
    }
    auto staged = std::make_unique_for_overwrite<std::byte[]>(length);
    std::memcpy(staged.get(), bytes, length);
    copy(static_cast<const void*>(staged.get()));
    device_->keep_until_done(stream_, std::move(staged));
  }

  /// Runs `copy` with the context current, and returns what it throws.
  template <class Copy>
  Error try_copy(Copy copy) const {
    try {
      const CurrentContext current = push_context();
      copy();
      return {};
    } catch (...) {
      return current_exception_error();
    }
  }

 private:
  CUstream stream_;
  std::shared_ptr<DeviceContext> device_;
};

}  // namespace vantorel::cuda
