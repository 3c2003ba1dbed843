/*
 * Checks lengths in front of the backend's memory calls, so that upload and download can count on
 * them. A write may be shorter than the memory, but a read copies all of it, so length there is
 * the room in the caller's buffer.
 */
#include "vantorel/gpu/memory.h"

#include "backend_interface.h"

namespace vantorel {

std::runtime_error impl::allocation_error(std::size_t length) {
  return std::runtime_error("Device memory could not be allocated with size: " + std::to_string(length));
}

Memory MemoryHolder::Make(CommandQueue queue, const void* host_data, std::size_t length, int mem_flags) {
  // An empty allocation is refused here and never reaches the backend.
  if (length == 0) throw impl::allocation_error(length);
  return impl::make_with_spare_memory<std::runtime_error>(
      [&] { return impl::make_memory(queue, host_data, length, mem_flags); });
}

Memory MemoryHolder::Make(CommandQueue queue, void* device_memory) {
  return impl::wrap_memory(queue, device_memory);
}

void MemoryHolder::write(const void* bytes, std::size_t length, bool is_held) {
  if (length > get_length()) throw std::runtime_error("Device memory is too short for the bytes written");
  if (length > 0) upload(bytes, length, is_held);
}

Error MemoryHolder::get_bytes(void* buffer, std::size_t length) const {
  if (get_pointer() == nullptr) return Error(error_code::copy_refused, "Memory object is null");
  if (length < get_length())
    return Error(error_code::copy_refused, "Buffer length not enough to copy memory object");
  return download(buffer);
}

Error MemoryHolder::get_bytes(std::vector<std::uint8_t>& bytes) const {
  // Sized first, so that the length check in the other overload passes.
  bytes.resize(get_length());
  return get_bytes(bytes.data(), bytes.size());
}

}  // namespace vantorel
