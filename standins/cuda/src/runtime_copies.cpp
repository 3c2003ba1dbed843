// The runtime's copies. They treat all host memory as pinned: none is touched before the stream is waited
// for.

#include <cstring>

#include "machine.h"

using namespace vantorel::cuda_standin;

namespace {

// Needed beside the kind of copy, since device to device does not tell on which side the array is.
enum class Direction { to_array, from_array };

// Device addresses must lie in a buffer of the current context with their whole length; host
// addresses are only tested for null. Once two kinds are refused, three remain, so a copy from
// device to device has both of its ends checked.
void check_ranges(void* target, const void* source, std::size_t length, cudaMemcpyKind kind) {
  require(target != nullptr && source != nullptr, "the copy has a null address");
  require(kind != cudaMemcpyHostToHost && kind != cudaMemcpyDefault, "the stand-in lacks this kind of copy");
  if (kind != cudaMemcpyDeviceToHost) machine.buffer_holding(target, length);
  if (kind != cudaMemcpyHostToDevice) machine.buffer_holding(source, length);
}

/// The width of `size` is in bytes.
void copy_array(Direction direction, cudaArray_const_t handle, cudaPitchedPtr linear, cudaExtent size,
                cudaMemcpyKind kind, cudaStream_t stream) {
  Array& array = machine.arrays.get(handle);
  const ArrayLayout& layout = array.layout;
  // For 2 x 2 texels of 16 bytes this asks for a width and pitch of 32, a height and ysize of 2
  // and a depth of 1. With no gaps between rows, a single memcpy can move everything.
  require(size.width == layout.width * layout.texel_bytes && static_cast<int>(size.height) == layout.height &&
              static_cast<int>(size.depth) == layout.depth && linear.pitch == size.width &&
              linear.ysize == size.height,
          "the stand-in copies whole arrays of packed pixels only");
  const bool is_upload = direction == Direction::to_array;
  require(linear.ptr != nullptr, "the copy has a null address");
  if (kind == cudaMemcpyDeviceToDevice) {
    // The array's side was checked by the lookup above, so only the linear side is left. For host
    // memory its size cannot be known here.
    machine.buffer_holding(linear.ptr, layout.length());
  } else {
    require(kind == (is_upload ? cudaMemcpyHostToDevice : cudaMemcpyDeviceToHost),
            "the kind of copy contradicts its direction");
  }
  void* const target = is_upload ? array.bytes.data() : linear.ptr;
  const void* const source = is_upload ? linear.ptr : array.bytes.data();
  // The addresses are captured by value and used only when the work is done. The host memory must
  // therefore last until then, while `cudaFree` and `cudaFreeArray` do pending work before they
  // release device memory.
  machine.enqueue(stream, "array copy",
                  [=, length = layout.length()] { std::memcpy(target, source, length); });
}

void require_origin(std::size_t x, std::size_t y, std::size_t z = 0) {
  require(x == 0 && y == 0 && z == 0, "the stand-in copies from the origin only");
}

}  // namespace

cudaError_t cudaMemcpyAsync(void* target, const void* source, std::size_t length, cudaMemcpyKind kind,
                            cudaStream_t stream) {
  return runtime_call([&] {
    // Checked while queuing, so that a bad range is the result of this call and not of a later
    // wait.
    check_ranges(target, source, length, kind);
    machine.enqueue(stream, "buffer copy", [=] { std::memcpy(target, source, length); });
  });
}

cudaError_t cudaMemcpy2DToArrayAsync(cudaArray_t array, std::size_t x, std::size_t y, const void* source,
                                     std::size_t pitch, std::size_t width, std::size_t height,
                                     cudaMemcpyKind kind, cudaStream_t stream) {
  return runtime_call([&] {
    require_origin(x, y);
    // The cast is needed as `cudaPitchedPtr` has no const form; in this direction the memory is
    // only read.
    copy_array(Direction::to_array, array, {const_cast<void*>(source), pitch, width, height},
               {width, height, 1}, kind, stream);
  });
}

cudaError_t cudaMemcpy2DFromArrayAsync(void* target, std::size_t pitch, cudaArray_const_t array,
                                       std::size_t x, std::size_t y, std::size_t width, std::size_t height,
                                       cudaMemcpyKind kind, cudaStream_t stream) {
  return runtime_call([&] {
    require_origin(x, y);
    copy_array(Direction::from_array, array, {target, pitch, width, height}, {width, height, 1}, kind,
               stream);
  });
}

cudaError_t cudaMemcpy3DAsync(const cudaMemcpy3DParms* copy, cudaStream_t stream) {
  return runtime_call([&] {
    for (const cudaPos& at : {copy->srcPos, copy->dstPos}) require_origin(at.x, at.y, at.z);
    // The target array decides the direction. If neither array is set, the null handle is refused
    // by the lookup below.
    const bool is_upload = copy->dstArray != nullptr;
    cudaArray_t array = is_upload ? copy->dstArray : copy->srcArray;
    // Where an array takes part, the extent is counted in its texels.
    cudaExtent size = copy->extent;
    // `copy_array` wants bytes, so 4 texels of 16 become 64. A plain 2D copy already gives its
    // width in bytes and skips this step.
    size.width *= machine.arrays.get(array).layout.texel_bytes;
    copy_array(is_upload ? Direction::to_array : Direction::from_array, array,
               is_upload ? copy->srcPtr : copy->dstPtr, size, copy->kind, stream);
  });
}
