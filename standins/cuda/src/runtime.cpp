// The runtime's functions for devices, streams and memory.

#include <algorithm>

#include "machine.h"

using namespace vantorel::cuda_standin;

namespace {

cudaArray_t create_array(const cudaChannelFormatDesc& channels, int dimensions, cudaExtent size,
                         unsigned flags) {
  const int bits = channels.x;
  const bool is_float = channels.f == cudaChannelFormatKindFloat;
  // All four channels must have the same width: 32 bits as float or integer, 8 or 16 bits as
  // integer only, so half floats are refused.
  require(channels.y == bits && channels.z == bits && channels.w == bits &&
              (bits == 32 || (!is_float && (bits == 8 || bits == 16))),
          "the stand-in lacks this channel format");
  require(size.width > 0 && size.height > 0 && size.depth > 0, "an extent of 0 means fewer dimensions");
  // In three dimensions one limit holds for each edge, while in two the width may be twice the
  // height's limit. This is tested before the extents are narrowed to int below, so that none can
  // overflow there.
  const bool fits = dimensions == 3 ? std::max({size.width, size.height, size.depth}) <= max_edge_3d
                                    : size.width <= max_width && size.height <= max_height;
  // Exceeding a limit is a plain refusal, which returns the error without recording a violation.
  if (!fits) throw Refusal(CUDA_ERROR_INVALID_VALUE, "the array exceeds the device's limits");

  // A texel has four channels, so 32 bits each make 4 * 32 / 8 = 16 bytes, and 8 bits make 4.
  const ArrayLayout layout{.dimensions = dimensions,
                           .width = static_cast<int>(size.width),
                           .height = static_cast<int>(size.height),
                           .depth = static_cast<int>(size.depth),
                           .texel_bytes = 4 * static_cast<std::size_t>(bits) / 8,
                           .is_float = is_float};
  // The memory is allocated before `add` is entered, so a full device throws while the table is
  // still unchanged.
  return machine.add<cudaArray_t>(machine.arrays, Array{machine.allocate(layout.length()), layout,
                                                        (flags & cudaArraySurfaceLoadStore) != 0});
}

Array& array_of(const cudaResourceDesc& resource) {
  require(resource.resType == cudaResourceTypeArray, "the stand-in has views of arrays only");
  return machine.arrays.get(resource.res.array.array);
}

// The view is given the address of the array's own bytes, so it has to be detached before they are
// freed, as `cudaFreeArray` does.
std::uint64_t view_of(Array& array, ViewKind kind) {
  return add_view({kind, array.context, array.layout, array.bytes.data()});
}

}  // namespace

// This works without `runtime_call`: it takes no lock, is not counted and can be used before
// anything is initialised.
const char* cudaGetErrorName(cudaError_t error) {
  switch (error) {
#define VNTL_NAME(error) \
  case error:            \
    return #error
    VNTL_NAME(cudaSuccess);
    VNTL_NAME(cudaErrorInvalidValue);
    VNTL_NAME(cudaErrorMemoryAllocation);
    VNTL_NAME(cudaErrorInitializationError);
    VNTL_NAME(cudaErrorInsufficientDriver);
    VNTL_NAME(cudaErrorCudartUnloading);
    VNTL_NAME(cudaErrorNoDevice);
    VNTL_NAME(cudaErrorInvalidDevice);
    VNTL_NAME(cudaErrorInvalidKernelImage);
    VNTL_NAME(cudaErrorDeviceUninitialized);
    VNTL_NAME(cudaErrorFileNotFound);
    VNTL_NAME(cudaErrorInvalidResourceHandle);
    VNTL_NAME(cudaErrorSymbolNotFound);
    VNTL_NAME(cudaErrorIllegalAddress);
    VNTL_NAME(cudaErrorContextIsDestroyed);
#undef VNTL_NAME
    default:
      return "unrecognized error code";
  }
}

cudaError_t cudaGetDeviceCount(int* count) {
  return runtime_call([&] {
    *count = static_cast<int>(machine.devices.size());
    // The count is written before the refusal, so a caller that ignores the error still reads 0.
    if (*count == 0) throw Refusal(CUDA_ERROR_NO_DEVICE, "there is no device");
  });
}

cudaError_t cudaGetDeviceProperties(cudaDeviceProp* properties, int ordinal) {
  return runtime_call([&] {
    const Device& device = machine.device(ordinal);
    *properties = {};
    // `copy` adds no terminating zero. Clearing the structure and leaving out its last character
    // guarantee one, even for a name that is cut short.
    device.name.copy(properties->name, sizeof properties->name - 1);
    properties->totalGlobalMem = device.memory;
    properties->major = device.major;
    properties->multiProcessorCount = device.multiprocessors;
    properties->maxBlocksPerMultiProcessor = device.blocks_per_multiprocessor;
    properties->maxThreadsPerBlock = max_threads_per_block;
    properties->maxTexture1D = properties->maxTexture2D[0] = max_width;
    properties->maxTexture2D[1] = max_height;
    std::fill_n(properties->maxTexture3D, 3, max_edge_3d);
  });
}

cudaError_t cudaStreamCreate(cudaStream_t* stream) {
  return runtime_call(
      [&] { *stream = reinterpret_cast<cudaStream_t>(machine.create_stream(current_context())); });
}

cudaError_t cudaStreamSynchronize(cudaStream_t stream) {
  return runtime_call([&] {
    // Refuses a stream of another context, and a null one as well, which `synchronize` would take
    // to mean all streams.
    machine.streams.get(stream);
    machine.synchronize(stream);
  });
}

cudaError_t cudaMemGetInfo(std::size_t* free, std::size_t* total) {
  return runtime_call([&] {
    *free = machine.free_memory();
    *total = machine.device(machine.context().device).memory;
  });
}

cudaError_t cudaMalloc(void** address, std::size_t length) {
  return runtime_call([&] {
    // An empty vector need not have an address of its own, which the table needs as the key.
    require(length > 0, "the buffer is empty");
    Allocation buffer = machine.allocate(length);
    *address = buffer.bytes.data();
    // Moving the vector keeps its storage, so the address given to the caller stays valid and is
    // also the key in the table.
    machine.buffers.emplace(handle_of(*address), std::move(buffer));
  });
}

cudaError_t cudaFree(void* address) {
  return runtime_call([&] {
    // Queued work holds raw addresses, so all of it is done before the memory goes. `finish` does
    // not throw for a faulted context, which can therefore still free its buffers.
    machine.finish();
    // Only the exact address from `cudaMalloc` is a key, so a pointer into the middle of a buffer
    // is refused.
    machine.buffers.remove(address);
  });
}

cudaError_t cudaMallocArray(cudaArray_t* array, const cudaChannelFormatDesc* channels, std::size_t width,
                            std::size_t height, unsigned flags) {
  // A depth of 1 lets a flat array pass the check for empty extents. A height of 0, which CUDA
  // uses for one dimension, is refused there.
  return runtime_call([&] { *array = create_array(*channels, 2, {width, height, 1}, flags); });
}

cudaError_t cudaMalloc3DArray(cudaArray_t* array, const cudaChannelFormatDesc* channels, cudaExtent size,
                              unsigned flags) {
  return runtime_call([&] { *array = create_array(*channels, 3, size, flags); });
}

cudaError_t cudaFreeArray(cudaArray_t array) {
  return runtime_call([&] {
    machine.finish();
    // The order matters: pending work may still use the views, and they are found by the address
    // of bytes that `remove` then frees. An unknown array throws here, before a view is touched.
    detach_views_from(machine.arrays.get(array).bytes.data());
    machine.arrays.remove(array);
  });
}

cudaError_t cudaCreateSurfaceObject(cudaSurfaceObject_t* surface, const cudaResourceDesc* resource) {
  return runtime_call([&] {
    Array& array = array_of(*resource);
    require(array.allows_surfaces, "the array was not made for surfaces");
    *surface = view_of(array, ViewKind::surface);
  });
}

cudaError_t cudaCreateTextureObject(cudaTextureObject_t* texture, const cudaResourceDesc* resource,
                                    const cudaTextureDesc* sampler, const cudaResourceViewDesc* view) {
  return runtime_call([&] {
    Array& array = array_of(*resource);
    // Only as many address modes as the array has dimensions are looked at: for a flat array the
    // first two must be mirrored, and the third may be anything.
    const bool is_mirrored = std::count(sampler->addressMode, sampler->addressMode + array.layout.dimensions,
                                        cudaAddressModeMirror) == array.layout.dimensions;
    require(is_mirrored && sampler->normalizedCoords != 0 && sampler->readMode == cudaReadModeElementType &&
                view == nullptr,
            "the stand-in lacks this kind of sampling");
    const bool is_linear = sampler->filterMode == cudaFilterModeLinear;
    // Texels are read as their element type, and CUDA filters linearly only where a read gives
    // floats.
    require(!is_linear || array.layout.is_float, "integers cannot be filtered");
    *texture = view_of(array, is_linear ? ViewKind::linear_texture : ViewKind::point_texture);
  });
}
