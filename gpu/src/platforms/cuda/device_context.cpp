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
  const std::lock_guard lock(deferred_mutex_);
  if (!push_if_alive()) return;
  cuCtxSynchronize();
  collect(/*wait=*/false);
  for (CUevent event : spare_events_) cuEventDestroy(event);
  kernels_.unload();
  for (CUstream stream : streams_) cuStreamDestroy(stream);
  pop_context();
}

void DeviceContext::release(CUstream stream, std::function<void()> destroy) noexcept {
  if (!push_if_alive()) return;
  try {
    // A cached object serves every stream of the context, and its last user may have let go of it while its
    // kernels still run on a stream other than the object's own.
    std::vector<CUstream> users = streams_;
    if (std::ranges::find(users, stream) == users.end()) users.push_back(stream);
    defer(users, {.destroy = std::move(destroy)});
  } catch (...) {
    // Without room for the list, the whole context is waited for.
    cuCtxSynchronize();
    destroy();
  }
  pop_context();
}

void DeviceContext::keep_until_done(CUstream stream, std::unique_ptr<std::byte[]> bytes) noexcept {
  // Without the context the copy is gone, and so is the need for the bytes.
  if (!push_if_alive()) return;
  defer(std::span(&stream, 1), {.bytes = std::move(bytes)});
  pop_context();
}

void DeviceContext::finish_releases() noexcept {
  if (!push_if_alive()) return;
  {
    const std::lock_guard lock(deferred_mutex_);
    collect(/*wait=*/true);
  }
  pop_context();
}

void DeviceContext::defer(std::span<const CUstream> streams, Deferred deferred) noexcept {
  const std::lock_guard lock(deferred_mutex_);
  collect(/*wait=*/false);
  try {
    bool recorded = true;
    for (const CUstream stream : streams) {
      if (spare_events_.empty()) {
        CUevent event = nullptr;
        if (cuEventCreate(&event, CU_EVENT_DISABLE_TIMING) != CUDA_SUCCESS) {
          recorded = false;
          break;
        }
        spare_events_.push_back(event);
      }
      deferred.events.push_back(spare_events_.back());
      spare_events_.pop_back();
      if (cuEventRecord(deferred.events.back(), stream) != CUDA_SUCCESS) {
        recorded = false;
        break;
      }
    }
    if (recorded) {
      deferred_.push_back(std::move(deferred));
      return;
    }
  } catch (...) {
    // Without room to remember it, it is done at once.
  }
  // A stream that the host has destroyed takes no event, and that is rare enough for a wait.
  cuCtxSynchronize();
  recycle(deferred);
}

void DeviceContext::collect(bool wait) noexcept {
  std::erase_if(deferred_, [&](Deferred& deferred) {
    for (const CUevent event : deferred.events) {
      if (wait) cuEventSynchronize(event);
      if (cuEventQuery(event) == CUDA_ERROR_NOT_READY) return false;
    }
    recycle(deferred);
    return true;
  });
}

void DeviceContext::recycle(Deferred& deferred) noexcept {
  if (deferred.destroy) deferred.destroy();
  for (const CUevent event : deferred.events) {
    try {
      spare_events_.push_back(event);
    } catch (...) {
      cuEventDestroy(event);
    }
  }
  deferred.events.clear();
}

bool DeviceContext::push_if_alive() const noexcept {
  ContextId id = 0;
  return cuCtxGetId(handle_, &id) == CUDA_SUCCESS && id == id_ && cuCtxPushCurrent(handle_) == CUDA_SUCCESS;
}

}  // namespace vantorel::cuda
