/*
 * Makes device buffers and wraps those a host lends, both behind one holder that reads and writes
 * them through its queue. An owned buffer goes to `release_memory` at its end, while a wrapped one
 * is left to its owner. Reads block until the bytes have arrived; writes are only queued.
 */
#include <stdexcept>

#include "backend_interface.h"
#include "context.h"
#include "host_copy.h"
#include "releases.h"

namespace vantorel {
namespace opencl {
namespace {

class MemoryHolder final : public vantorel::MemoryHolder {
 public:
  // Members are initialised in the order of their declaration, so `buffer_` takes the handle
  // before `owner_` empties the argument. Should `share_in` throw, the argument still owns the
  // buffer and releases it.
  MemoryHolder(CommandQueue queue, Owned<cl_mem> buffer, std::size_t length)
      : queue_(to_cl_queue(queue)),
        queue_share_(share_in(queue_)),
        buffer_(buffer.get()),
        owner_(std::move(buffer)),
        length_(length) {}

  // Takes no share in the buffer or the queue, so the lender must keep both alive while this
  // holder is used.
  MemoryHolder(CommandQueue queue, cl_mem borrowed, std::size_t length)
      : queue_(to_cl_queue(queue)), buffer_(borrowed), length_(length) {}

  MemoryHolder(const MemoryHolder&) = delete;
  MemoryHolder& operator=(const MemoryHolder&) = delete;
  ~MemoryHolder() override {
    // Runs before the members go, so the queue share still keeps the queue alive for the marker.
    if (owner_) release_memory(queue_, owner_.release());
  }

  std::size_t get_length() const override { return length_; }
  void* get_pointer() const override { return buffer_; }

 private:
  Error download(void* target) const override {
    const cl_int status =
        clEnqueueReadBuffer(queue_, buffer_, CL_TRUE, 0, length_, target, 0, nullptr, nullptr);
    return status == CL_SUCCESS ? Error() : Error(error_code::failure, "Memory could not be read");
  }

  void upload(const void* bytes, std::size_t length, bool is_held) override {
    const bool queued = write_from_copy(bytes, length, is_held, [&](const void* copy, cl_event* done) {
      return clEnqueueWriteBuffer(queue_, buffer_, CL_FALSE, 0, length, copy, 0, nullptr, done);
    });
    if (!queued) throw std::runtime_error("Device memory could not be written");
  }

  cl_command_queue queue_;
  Owned<cl_command_queue> queue_share_;  ///< Empty for a buffer that is only wrapped.
  cl_mem buffer_;
  Owned<cl_mem> owner_;
  std::size_t length_;
};

}  // namespace
}  // namespace opencl

Memory impl::make_memory(CommandQueue queue, const void* host_data, std::size_t length, int mem_flags) {
  cl_mem_flags flags = CL_MEM_READ_WRITE;
  // Given bytes are copied during creation. Without them, `device_only` memory gets
  // `CL_MEM_HOST_NO_ACCESS`, which makes a later `download` or `upload` fail.
  if (host_data != nullptr) {
    flags |= CL_MEM_COPY_HOST_PTR;
  } else if ((mem_flags & TextureDesc::device_only) != 0) {
    flags |= CL_MEM_HOST_NO_ACCESS;
  }
  cl_int status = CL_SUCCESS;
  opencl::Owned<cl_mem> buffer(
      clCreateBuffer(opencl::Context(queue).context, flags, length, const_cast<void*>(host_data), &status));
  if (status != CL_SUCCESS) throw allocation_error(length);
  return std::make_shared<opencl::MemoryHolder>(queue, std::move(buffer), length);
}

Memory impl::wrap_memory(CommandQueue queue, void* device_memory) {
  const auto buffer = static_cast<cl_mem>(device_memory);
  cl_mem_object_type type = 0;
  if (clGetMemObjectInfo(buffer, CL_MEM_TYPE, sizeof type, &type, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Device memory could not bind with device handler object");
  }
  // An image is a `cl_mem` too, but the holder's reads and writes are buffer commands.
  if (type != CL_MEM_OBJECT_BUFFER) throw std::runtime_error("Device memory is not a memory object");
  std::size_t length = 0;
  if (clGetMemObjectInfo(buffer, CL_MEM_SIZE, sizeof length, &length, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Device memory could not get memory size");
  }
  return std::make_shared<opencl::MemoryHolder>(queue, buffer, length);
}

}  // namespace vantorel
