#include "device_context.h"

#include "check.h"

#include <algorithm>

namespace vantorel::cuda {
namespace {

CUresult create_context(CUcontext* context, int device_id) {
#if CUDA_VERSION >= 13000
  return cuCtxCreate(context, nullptr, 0, device_id);
#else
  return cuCtxCreate(context, 0, device_id);
#endif
}

int device_of(CUcontext context) {
  const CurrentContext current(context);
  CUdevice device = 0;
  cuda_check(cuCtxGetDevice(&device), "cuCtxGetDevice(&device_ref_.device_id)");
  return device;
}

}  // namespace

cudaDeviceProp query_properties(int device_id) {
  cudaDeviceProp properties{};
  cudaGetDeviceProperties(&properties, device_id);
  return properties;
}

CUresult pop_context() noexcept {
  CUcontext popped = nullptr;
  return cuCtxPopCurrent(&popped);
}

CurrentContext::CurrentContext(CUcontext context, const char* call) {
  cuda_check(cuCtxPushCurrent(context), call);
}

CurrentContext::~CurrentContext() { pop_context(); }

ContextId get_context_id(CUcontext context) {
  ContextId id = 0;
  cuda_check(cuCtxGetId(context, &id), "cuCtxGetId(context, &id)");
  return id;
}

std::shared_ptr<DeviceContext> DeviceContext::create(int device_id, std::size_t stream_count) {
  CUcontext handle = nullptr;
  cuda_check(create_context(&handle, device_id), "cuCtxCreate(&context, 0 , device_id)");
  Owner owner(handle);
  // A new context is current on the thread that made it, which is the host's.
  cuda_check(pop_context(), "cuCtxPopCurrent(&context)");

  auto context = std::make_shared<DeviceContext>(handle);
  context->owner_ = std::move(owner);
  context->streams_.reserve(stream_count);
  const CurrentContext current(handle, "cuCtxPushCurrent(context)");
  while (context->streams_.size() < stream_count) {
    CUstream stream = nullptr;
    cuda_check(cudaStreamCreate(&stream), "cudaStreamCreate(&stream)");
    context->streams_.push_back(stream);
  }
  return context;
}

DeviceContext::DeviceContext(CUcontext handle)
    : handle_(handle), id_(get_context_id(handle)), properties_(query_properties(device_of(handle))) {}

DeviceContext::~DeviceContext() {
  if (!push_if_alive()) return;
  cuCtxSynchronize();
  Due due;
  {
    const std::lock_guard lock(deferred_mutex_);
    collect(due);
  }
  destroy(due);
  for (CUevent event : spare_events_) cuEventDestroy(event);
  kernels_.unload();
  for (CUstream stream : streams_) cuStreamDestroy(stream);
  pop_context();
}

void DeviceContext::release(CUstream stream, std::vector<CUevent> uses,
                            std::function<void()> destroy) noexcept {
  if (!push_if_alive()) return;
  const std::span<const CUstream> own = is_ours() ? std::span(&stream, 1) : std::span<const CUstream>();
  defer(own, {.events = std::move(uses), .destroy = std::move(destroy)});
  pop_context();
}

CUevent DeviceContext::take_event() noexcept {
  const std::lock_guard lock(deferred_mutex_);
  return spare_event();
}

void DeviceContext::keep_until_done(CUstream stream, std::unique_ptr<std::byte[]> bytes) noexcept {
  // Without the context the copy is gone, and so is the need for the bytes.
  if (!push_if_alive()) return;
  defer(std::span(&stream, 1), {.bytes = std::move(bytes)});
  pop_context();
}

bool DeviceContext::finish_releases() noexcept {
  if (!push_if_alive()) return false;
  Due waited;
  {
    const std::lock_guard lock(deferred_mutex_);
    waited.swap(deferred_);
  }
  // Each frame's end, each release and each upload takes the lock, and another thread's frame must not wait
  // here for this one's streams.
  for (const Deferred& deferred : waited) {
    for (const CUevent event : deferred.events) cuEventSynchronize(event);
  }
  const auto destroyed =
      std::ranges::count_if(waited, [](const Deferred& deferred) { return deferred.destroy != nullptr; });
  {
    const std::lock_guard lock(deferred_mutex_);
    for (Deferred& deferred : waited) keep_events(deferred.events);
  }
  destroy(waited);
  pop_context();
  return destroyed > 0;
}

void DeviceContext::give_back_event(CUevent event) noexcept {
  if (!push_if_alive()) return;
  {
    const std::lock_guard lock(deferred_mutex_);
    try {
      spare_events_.push_back(event);
    } catch (...) {
      cuEventDestroy(event);
    }
  }
  pop_context();
}

void DeviceContext::collect_releases() noexcept {
  if (!push_if_alive()) return;
  Due due;
  {
    const std::lock_guard lock(deferred_mutex_);
    collect(due);
  }
  destroy(due);
  pop_context();
}

bool DeviceContext::is_alive() const noexcept {
  ContextId id = 0;
  return cuCtxGetId(handle_, &id) == CUDA_SUCCESS && id == id_;
}

void DeviceContext::defer(std::span<const CUstream> streams, Deferred deferred) noexcept {
  Due due;
  bool kept = false;
  {
    const std::lock_guard lock(deferred_mutex_);
    collect(due);
    try {
      bool recorded = true;
      for (const CUstream stream : streams) {
        const CUevent event = spare_event();
        if (event == nullptr) {
          recorded = false;
          break;
        }
        deferred.events.push_back(event);
        if (cuEventRecord(event, stream) != CUDA_SUCCESS) {
          recorded = false;
          break;
        }
      }
      if (recorded) {
        deferred_.push_back(std::move(deferred));
        kept = true;
      }
    } catch (...) {
      // Without room to remember it, it is done at once.
    }
    if (!kept) keep_events(deferred.events);
  }
  destroy(due);
  if (kept) return;
  // Without an event, which is rare enough for a wait, only the whole context can tell.
  cuCtxSynchronize();
  if (deferred.destroy) deferred.destroy();
}

CUevent DeviceContext::spare_event() noexcept {
  if (spare_events_.empty()) {
    CUevent event = nullptr;
    if (cuEventCreate(&event, CU_EVENT_DISABLE_TIMING) != CUDA_SUCCESS) return nullptr;
    return event;
  }
  const CUevent event = spare_events_.back();
  spare_events_.pop_back();
  return event;
}

void DeviceContext::collect(Due& due) noexcept {
  std::erase_if(deferred_, [&](Deferred& deferred) {
    for (const CUevent event : deferred.events) {
      if (cuEventQuery(event) == CUDA_ERROR_NOT_READY) return false;
    }
    retire(deferred, due);
    return true;
  });
}

void DeviceContext::retire(Deferred& deferred, Due& due) noexcept {
  keep_events(deferred.events);
  try {
    due.push_back(std::move(deferred));
  } catch (...) {
    // Without room to put it off, it is done at once: the streams are past it.
    if (deferred.destroy) deferred.destroy();
  }
}

void DeviceContext::keep_events(std::vector<CUevent>& events) noexcept {
  for (const CUevent event : events) {
    try {
      spare_events_.push_back(event);
    } catch (...) {
      cuEventDestroy(event);
    }
  }
  events.clear();
}

void DeviceContext::destroy(Due& due) noexcept {
  for (const Deferred& deferred : due) {
    if (deferred.destroy) deferred.destroy();
  }
  due.clear();
}

void StreamUses::note(DeviceContext& context, CUstream own, CUstream stream) noexcept {
  // A release waits on a stream of ours itself.
  if (stream == own && context.is_ours()) return;
  bool recorded = false;
  CUevent unkept = nullptr;
  {
    const std::lock_guard lock(mutex_);
    const auto known = std::ranges::find(uses_, stream, &std::pair<CUstream, CUevent>::first);
    const CUevent event = known != uses_.end() ? known->second : context.take_event();
    recorded = event != nullptr && cuEventRecord(event, stream) == CUDA_SUCCESS;
    if (known == uses_.end()) {
      try {
        if (recorded) uses_.emplace_back(stream, event);
      } catch (...) {
        recorded = false;
      }
      if (!recorded) unkept = event;
    }
  }
  // Other threads note their uses of a shared object meanwhile, so neither the destroy nor the wait is made
  // with the lock held.
  if (unkept != nullptr) cuEventDestroy(unkept);
  // Without an event to tell when the stream is past the use, the use must be over now.
  if (!recorded) cudaStreamSynchronize(stream);
}

std::vector<CUevent> StreamUses::take() noexcept {
  const std::lock_guard lock(mutex_);
  std::vector<CUevent> events;
  try {
    events.reserve(uses_.size());
  } catch (...) {
    // Without room to hand the events on, every use is waited for here.
    for (const auto& [stream, event] : uses_) {
      cuEventSynchronize(event);
      cuEventDestroy(event);
    }
    uses_.clear();
    return {};
  }
  for (const auto& [stream, event] : uses_) events.push_back(event);
  uses_.clear();
  return events;
}

bool DeviceContext::push_if_alive() const noexcept {
  return is_alive() && cuCtxPushCurrent(handle_) == CUDA_SUCCESS;
}

}  // namespace vantorel::cuda
