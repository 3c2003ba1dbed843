#include "device_context.h"

#include "check.h"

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
  release([this] {
    kernels_.unload();
    for (CUstream stream : streams_) cuStreamDestroy(stream);
  });
}

bool DeviceContext::push_if_alive() const noexcept {
  ContextId id = 0;
  return cuCtxGetId(handle_, &id) == CUDA_SUCCESS && id == id_ && cuCtxPushCurrent(handle_) == CUDA_SUCCESS;
}

}  // namespace vantorel::cuda
