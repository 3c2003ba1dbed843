#pragma once

#include <cuda.h>
#include <cuda_runtime_api.h>

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "kernel_cache.h"

namespace vantorel::cuda {

/// All zeros when the runtime cannot tell.
cudaDeviceProp query_properties(int device_id);

CUresult pop_context() noexcept;

/// Makes a context the calling thread's until the end of the scope, which leaves the host's as it was.
class CurrentContext {
 public:
  explicit CurrentContext(CUcontext context, const char* call = "cuCtxPushCurrent(get_command_context())");
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;
  ~CurrentContext();
};

/// Unlike a context's handle, this is never used again for another.
using ContextId = unsigned long long;
ContextId get_context_id(CUcontext context);

class DeviceContext;

/// The streams on which an object has been used, each with an event behind its latest use there: those other
/// than its own, and its own too when that is a host's (see `DeviceContext::release`). Any thread may note a
/// use.
class StreamUses {
 public:
  StreamUses() = default;
  StreamUses(const StreamUses&) = delete;
  StreamUses& operator=(const StreamUses&) = delete;

  /// After work that uses the object, whose own stream is `own`, has been queued on `stream`. With the
  /// context current.
  void note(DeviceContext& context, CUstream own, CUstream stream) noexcept;
  /// For whoever releases the object.
  std::vector<CUevent> take() noexcept;

 private:
  std::mutex mutex_;
  std::vector<std::pair<CUstream, CUevent>> uses_;
};

/// A driver context, ours or the host's, with the streams and kernels that we keep in it.
///
/// CUDA counts no references, so every texture, buffer and function shares this. A context of ours thus
/// outlives them all, in whatever order the process-wide caches are destroyed.
class DeviceContext {
 public:
  /// Creates a context with that many streams.
  static std::shared_ptr<DeviceContext> create(int device_id, std::size_t stream_count);

  /// Works in a context that stays its owner's.
  explicit DeviceContext(CUcontext handle);
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;
  ~DeviceContext();

  CUcontext handle() const { return handle_; }
  ContextId id() const { return id_; }
  const cudaDeviceProp& properties() const { return properties_; }
  const std::vector<CUstream>& streams() const { return streams_; }
  KernelCache& kernels() { return kernels_; }

  /// Calls `destroy` with the context current once the work behind each of the events of its `uses` is done,
  /// and in a context of ours the work queued so far on `stream`, the object's own, as destroying an object
  /// does not wait for the kernels that use it. A later release or upload finds that out without waiting.
  ///
  /// A host may destroy the stream that it lent once the frame that lent it has returned, and the handle may
  /// then come back for another stream; an object is released whenever its last holder lets go of it, which
  /// may be any thread at any time. So no call is made here on a stream of the host's: an object of one notes
  /// its uses there as it does those on other streams.
  ///
  /// Once the host has destroyed the context or the driver has shut down, the objects are gone already and
  /// their handles may be another's, so it does nothing.
  void release(CUstream stream, std::vector<CUevent> uses, std::function<void()> destroy) noexcept;
  /// An event to record, from those that are recorded no more; null when the driver has none.
  CUevent take_event() noexcept;
  /// An event of `take_event` that is recorded no more.
  void give_back_event(CUevent event) noexcept;
  /// Keeps host bytes that a queued copy reads until the stream is past the copy.
  void keep_until_done(CUstream stream, std::unique_ptr<std::byte[]> bytes) noexcept;
  /// Waits for everything that is still to be released, and releases it. False when nothing was. The wait is
  /// made without the lock that every frame's releases and uploads take, and so is every destroy here.
  bool finish_releases() noexcept;
  /// Releases, without waiting, what the streams are past.
  void collect_releases() noexcept;
  /// False once the host has destroyed the context.
  bool is_alive() const noexcept;
  /// Whether we made the context, and with it its streams, which then live as long as it does.
  bool is_ours() const noexcept { return owner_ != nullptr; }

 private:
  /// What waits for an event on its stream.
  struct Deferred {
    std::vector<CUevent> events;    ///< One for each stream that may use it.
    std::function<void()> destroy;  ///< Needs the context current.
    std::unique_ptr<std::byte[]> bytes;
  };

  /// What is due to be destroyed, which is destroyed once the lock is released: a driver's free waits for
  /// the whole device, and every other thread's upload, release and end of frame in the context would wait
  /// with it.
  using Due = std::vector<Deferred>;

  /// Records an event on each of the streams, and keeps `deferred` until they and its own events are done.
  /// With the context current.
  void defer(std::span<const CUstream> streams, Deferred deferred) noexcept;
  /// With the lock held.
  CUevent spare_event() noexcept;
  /// Takes out what was deferred of which the streams are past, into `due`. With the lock held.
  void collect(Due& due) noexcept;
  /// Keeps the events of what was deferred for another time, and moves the rest into `due`. With the lock
  /// held.
  void retire(Deferred& deferred, Due& due) noexcept;
  /// Keeps the events for another time. With the lock held.
  void keep_events(std::vector<CUevent>& events) noexcept;
  /// Does what is due. With the context current and the lock released.
  static void destroy(Due& due) noexcept;

  struct DestroyContext {
    void operator()(CUcontext context) const { cuCtxDestroy(context); }
  };
  using Owner = std::unique_ptr<CUctx_st, DestroyContext>;

  bool push_if_alive() const noexcept;

  Owner owner_;  ///< Empty for the host's context.
  CUcontext handle_;
  ContextId id_;
  cudaDeviceProp properties_;
  std::vector<CUstream> streams_;
  KernelCache kernels_;

  std::mutex deferred_mutex_;
  std::vector<Deferred> deferred_;
  std::vector<CUevent> spare_events_;  ///< Recorded no more, to be recorded again.
};

}  // namespace vantorel::cuda
