#pragma once

#include <cstring>
#include <memory>

#include "handles.h"

namespace vantorel::opencl {

/// Queues a write that the driver reads from a copy of the host bytes, so that the caller may release its own
/// as soon as this returns, or from the bytes themselves when they are held until the queue has been waited
/// for. `enqueue` (bytes, event) queues the write and returns the status; the copy is freed once the write
/// is done, and the event is null where nothing waits for it. Returns whether it was queued.
template <class Enqueue>
bool write_from_copy(const void* bytes, std::size_t length, bool is_held, Enqueue enqueue) {
  if (is_held) return enqueue(bytes, nullptr) == CL_SUCCESS;
  auto copy = std::make_unique_for_overwrite<std::byte[]>(length);
  std::memcpy(copy.get(), bytes, length);
  cl_event done = nullptr;
  if (enqueue(static_cast<const void*>(copy.get()), &done) != CL_SUCCESS) return false;
  const auto release = [](cl_event /*event*/, cl_int /*status*/, void* copied) {
    delete[] static_cast<std::byte*>(copied);
  };
  if (clSetEventCallback(done, CL_COMPLETE, release, copy.get()) == CL_SUCCESS) {
    static_cast<void>(copy.release());
  } else {
    clWaitForEvents(1, &done);
  }
  clReleaseEvent(done);
  return true;
}

}  // namespace vantorel::opencl
