// The driver's functions. The toolkit's header gives them C linkage and their versioned names.

#include <algorithm>
#include <fstream>

#include "machine.h"

using namespace vantorel::cuda_standin;

namespace {

constexpr std::uint32_t fatbin_magic = 0xba55ed50;

const Kernel& kernel_of(CUfunction handle) {
  const Function& function = machine.functions.get(handle);
  machine.modules.get(function.module);
  return *function.kernel;
}

CUresult describe_parameter(CUfunction function, std::size_t index, std::size_t* offset, std::size_t* size) {
  return driver_call(
      [&] {
        const std::vector<Parameter>& parameters = kernel_of(function).parameters;
        if (index >= parameters.size()) throw Refusal(CUDA_ERROR_INVALID_VALUE, "there is no such parameter");
        *offset = 0;  // Arguments are passed one by one here, never in one buffer.
        *size = parameters[index].size;
      },
      "cuFuncGetParamInfo");
}

}  // namespace

#if CUDA_VERSION >= 13000
CUresult cuCtxCreate(CUcontext* context, CUctxCreateParams* /*parameters*/, unsigned /*flags*/,
                     CUdevice device) {
#else
CUresult cuCtxCreate(CUcontext* context, unsigned /*flags*/, CUdevice device) {
#endif
  return driver_call([&] {
    *context = reinterpret_cast<CUcontext>(machine.create_context(device));
    machine.push_context(handle_of(*context));
  });
}

// A driver tells its version before it is initialised.
CUresult cuDriverGetVersion(int* version) {
  return static_cast<CUresult>(machine.call(__func__, [&] { *version = machine.driver_version; }));
}

CUresult cuCtxDestroy(CUcontext context) {
  return driver_call([&] {
    if (machine.destroy_context(handle_of(context)) > 0)
      machine.report("cuCtxDestroy", "the context still holds memory or textures");
  });
}

CUresult cuCtxPushCurrent(CUcontext context) {
  return driver_call([&] { machine.push_context(handle_of(context)); });
}

CUresult cuCtxPopCurrent(CUcontext* context) {
  return driver_call([&] { *context = reinterpret_cast<CUcontext>(machine.pop_context()); });
}

CUresult cuCtxGetDevice(CUdevice* device) {
  return driver_call([&] { *device = machine.context().device; });
}

CUresult cuCtxGetId(CUcontext context, unsigned long long* id) {
  return driver_call([&] {
    const auto found = machine.contexts.find(handle_of(context));
    if (found == machine.contexts.end())
      throw Refusal(CUDA_ERROR_CONTEXT_IS_DESTROYED, "the context is gone");
    *id = found->second.id;
  });
}

CUresult cuCtxSynchronize() {
  return driver_call([] { machine.synchronize(); });
}

CUresult cuStreamGetCtx(CUstream stream, CUcontext* context) {
  return driver_call([&] {
    const auto found = machine.streams.find(handle_of(stream));
    require(found != machine.streams.end(), "the stream does not exist", CUDA_ERROR_INVALID_HANDLE);
    *context = reinterpret_cast<CUcontext>(found->second.context);
  });
}

CUresult cuStreamDestroy(CUstream stream) {
  return driver_call([&] {
    machine.streams.remove(stream);
    machine.finish(stream);
  });
}

CUresult cuModuleLoad(CUmodule* module, const char* path) {
  return driver_call([&] {
    const Handle context = current_context();
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Refusal(CUDA_ERROR_FILE_NOT_FOUND, "there is no such file");
    std::uint32_t magic = 0;
    file.read(reinterpret_cast<char*>(&magic), sizeof magic);
    if (magic != fatbin_magic) throw Refusal(CUDA_ERROR_INVALID_IMAGE, "the file is no kernel library");
    *module = machine.add<CUmodule>(machine.modules, Module{context});
  });
}

CUresult cuModuleUnload(CUmodule module) {
  return driver_call([&] { machine.modules.remove(module); });
}

CUresult cuModuleGetFunction(CUfunction* function, CUmodule module, const char* name) {
  return driver_call([&] {
    const Handle context = machine.modules.get(module).context;
    const std::vector<Kernel>& kernels = all_kernels();
    const auto kernel = std::find_if(kernels.begin(), kernels.end(),
                                     [&](const Kernel& k) { return std::string_view(k.name) == name; });
    if (kernel == kernels.end()) throw Refusal(CUDA_ERROR_NOT_FOUND, "the PTX has no such kernel");
    *function = machine.add<CUfunction>(machine.functions, Function{context, module, &*kernel});
  });
}

CUresult cuGetProcAddress(const char* symbol, void** address, int /*version*/, cuuint64_t /*flags*/,
                          CUdriverProcAddressQueryResult* /*status*/) {
  return driver_call([&] {
    require(std::string_view(symbol) == "cuFuncGetParamInfo", "the stand-in lacks this function",
            CUDA_ERROR_NOT_FOUND);
    *address = reinterpret_cast<void*>(&describe_parameter);
  });
}

CUresult cuLaunchKernel(CUfunction function, unsigned columns, unsigned rows, unsigned slices, unsigned width,
                        unsigned height, unsigned depth, unsigned shared_bytes, CUstream stream,
                        void** arguments, void** extra) {
  return driver_call([&] {
    require(shared_bytes == 0 && extra == nullptr, "the stand-in has no shared memory or extra options");
    launch(kernel_of(function), {columns, rows, slices}, {width, height, depth}, stream, arguments);
  });
}

CUresult cuMemGetAddressRange(CUdeviceptr* base, std::size_t* length, CUdeviceptr address) {
  return driver_call([&] {
    const Allocation& buffer = machine.buffer_holding(reinterpret_cast<void*>(address), 1);
    *base = handle_of(buffer.bytes.data());
    *length = buffer.bytes.size();
  });
}

CUresult cuTexObjectDestroy(CUtexObject texture) {
  return driver_call([&] { remove_view(texture, false, current_context()); });
}

CUresult cuSurfObjectDestroy(CUsurfObject surface) {
  return driver_call([&] { remove_view(surface, true, current_context()); });
}

CUresult cuEventCreate(CUevent* event, unsigned /*flags*/) {
  return driver_call([&] { *event = machine.add<CUevent>(machine.events, Event{current_context()}); });
}

CUresult cuEventDestroy(CUevent event) {
  return driver_call([&] { machine.events.remove(event); });
}

CUresult cuEventRecord(CUevent event, CUstream stream) {
  return driver_call([&] {
    Event& recorded = machine.events.get(event);
    recorded.stream = handle_of(stream);
    // As on a device, an event behind no work is complete at once.
    if (machine.is_idle(stream)) {
      recorded.done = true;
      return;
    }
    machine.enqueue(stream, "event", [handle = handle_of(event)] {
      if (const auto found = machine.events.find(handle); found != machine.events.end())
        found->second.done = true;
    });
    recorded.done = false;
    recorded.stream = handle_of(stream);
  });
}

CUresult cuStreamWaitEvent(CUstream stream, CUevent event, unsigned flags) {
  return driver_call([&] {
    require(flags == 0, "the stand-in has no options for waits");
    const Event& awaited = machine.events.get(event);
    machine.streams.get(stream);
    // A stream runs in order, so it is past its own events.
    if (awaited.done || awaited.stream == handle_of(stream)) return;
    // The stream goes on once the event's stream is past it, and here that is as soon as it gets there.
    machine.enqueue(stream, "event wait", [awaited_stream = awaited.stream] {
      machine.finish(reinterpret_cast<CUstream>(awaited_stream));
    });
  });
}

CUresult cuEventQuery(CUevent event) {
  // Asked about every pending release at each release, so it answers without the cost of an exception.
  bool done = true;
  const CUresult result = driver_call([&] { done = machine.events.get(event).done; });
  return result == CUDA_SUCCESS && !done ? CUDA_ERROR_NOT_READY : result;
}

CUresult cuEventSynchronize(CUevent event) {
  return driver_call([&] {
    const Event& waited = machine.events.get(event);
    if (!waited.done) machine.synchronize(reinterpret_cast<CUstream>(waited.stream));
  });
}
