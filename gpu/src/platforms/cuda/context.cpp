/*
 * Finds the `DeviceContext` behind a stream, so that all work in one context shares its kernels
 * and deferred releases. A process-wide registry knows pooled contexts by stream and lent ones by
 * id, under one mutex. Building a `Context` looks its stream up there, and `impl::finish_releases`
 * goes through every context that the registry still holds.
 */
#include "context.h"

#include <algorithm>

#include "backend_interface.h"
#include "check.h"

namespace vantorel {
namespace cuda {
namespace {

class ContextRegistry {
 public:
  static ContextRegistry& instance() {
    static ContextRegistry registry;
    return registry;
  }

  void add(const std::shared_ptr<DeviceContext>& context) {
    const std::lock_guard lock(mutex_);
    for (CUstream stream : context->streams()) pooled_[stream] = context;
  }

  std::shared_ptr<DeviceContext> find(CUstream stream) {
    const std::lock_guard lock(mutex_);
    if (const auto known = pooled_.find(stream); known != pooled_.end()) {
      // An expired entry falls through to the driver, as the handle may by now be another
      // context's stream.
      if (auto context = known->second.lock()) return context;
    }
    // The host's stream is never remembered: its handle can come back in another context.
    CUcontext handle = nullptr;
    cuda_check(cuStreamGetCtx(stream, &handle),
               "cuStreamGetCtx(get_cu_command_queue(), &device_ref_.context)");
    const ContextId id = get_context_id(handle);
    if (const auto known = lent_.find(id); known != lent_.end()) return known->second;
    // What the host has destroyed is gone with its context.
    std::erase_if(lent_, [](const auto& entry) { return !entry.second->is_alive(); });
    // The right side is evaluated first, so a constructor that throws leaves no null entry for
    // `is_alive` to be called on later.
    return lent_[id] = std::make_shared<DeviceContext>(handle);
  }

  // An id found in neither map counts as gone.
  bool is_gone(ContextId id) {
    const std::lock_guard lock(mutex_);
    if (const auto lent = lent_.find(id); lent != lent_.end()) return !lent->second->is_alive();
    // Ours live until the module unloads; a host's that is no longer known was forgotten once it had gone.
    return std::ranges::none_of(pooled_, [id](const auto& entry) {
      const auto pooled = entry.second.lock();
      return pooled && pooled->id() == id;
    });
  }

  std::vector<std::shared_ptr<DeviceContext>> all() {
    const std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<DeviceContext>> contexts;
    // A context has one entry for each of its streams, so one with four streams is met four times
    // but returned once.
    for (const auto& [stream, pooled] : pooled_) {
      if (auto context = pooled.lock(); context && std::ranges::find(contexts, context) == contexts.end())
        contexts.push_back(std::move(context));
    }
    for (const auto& [id, lent] : lent_) contexts.push_back(lent);
    return contexts;
  }

 private:
  std::mutex mutex_;
  // Weak, so that the registry does not keep a context of ours from ending with its last user.
  std::map<CUstream, std::weak_ptr<DeviceContext>> pooled_;
  // Shared, so that a host's context keeps its kernels and pending releases between one `Context`
  // and the next.
  std::map<ContextId, std::shared_ptr<DeviceContext>> lent_;
};

}  // namespace

void register_streams(const std::shared_ptr<DeviceContext>& context) {
  ContextRegistry::instance().add(context);
}

// The first use constructs the registry, and statics are destroyed in the reverse order of their
// construction.
void keep_track_of_contexts() { ContextRegistry::instance(); }

bool is_gone(ContextId id) { return ContextRegistry::instance().is_gone(id); }

// `stream_` is declared before `device_`, whose lookup reads it.
Context::Context(CommandQueue queue)
    : stream_(static_cast<CUstream>(const_cast<void*>(queue))),
      device_(ContextRegistry::instance().find(stream_)) {}

}  // namespace cuda

bool impl::finish_releases() noexcept {
  bool destroyed = false;
  try {
    // `all` has let go of the registry's lock before the waits begin. The call stands left of
    // `||`, so that a context is not skipped once an earlier one has destroyed something.
    for (const auto& context : cuda::ContextRegistry::instance().all())
      destroyed = context->finish_releases() || destroyed;
  } catch (...) {
    // What could not be waited for is destroyed later.
  }
  return destroyed;
}

namespace cuda {

void Context::synchronize() const {
  cuda_check(cudaStreamSynchronize(stream_), "cudaStreamSynchronize(get_cu_command_queue())");
}

}  // namespace cuda

CommandEncoder::Size impl::max_texture_size(CommandQueue queue, TextureDesc::Type type) {
  const cuda::Context context(queue);
  const cudaDeviceProp& limits = context.device().properties();
  const auto size = [](std::size_t width, std::size_t height, std::size_t depth) {
    return CommandEncoder::Size{width, height, depth};
  };
  switch (type) {
    case TextureDesc::Type::i1d:
      return size(limits.maxTexture1D, 1, 1);
    case TextureDesc::Type::i2d:
      return size(limits.maxTexture2D[0], limits.maxTexture2D[1], 1);
    case TextureDesc::Type::i3d:
      return size(limits.maxTexture3D[0], limits.maxTexture3D[1], limits.maxTexture3D[2]);
  }
  return size(1, 1, 1);
}

}  // namespace vantorel
