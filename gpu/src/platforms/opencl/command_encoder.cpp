#include "command_encoder.h"

#include <stdexcept>

namespace vantorel::opencl {
namespace {

constexpr char memory_object[] = "the memory object";

}  // namespace

std::size_t CommandEncoder::get_max_block_size() const {
  std::size_t size = 1;  // Every device can do that, should the query fail.
  clGetKernelWorkGroupInfo(kernel_, device_, CL_KERNEL_WORK_GROUP_SIZE, sizeof size, &size, nullptr);
  return size;
}

void CommandEncoder::set(const void* bytes, std::size_t length, int index) {
  if (bytes == nullptr) refuse(memory_object, index);
  const cl_int status = clSetKernelArg(kernel_, index, length, bytes);
  if (status != CL_SUCCESS) refuse("bytes", index, ", error code: " + std::to_string(status));
}

void CommandEncoder::set(const Texture& texture, int index) {
  set_object(texture ? texture->get_memory() : nullptr, "the texture buffer", index);
}

void CommandEncoder::set(const Memory& memory, int index) {
  set_object(memory ? memory->get_pointer() : nullptr, memory_object, index);
}

void CommandEncoder::set_object(void* object, const char* description, int index) {
  if (object == nullptr) refuse(memory_object, index);
  if (clSetKernelArg(kernel_, index, sizeof(cl_mem), &object) != CL_SUCCESS) refuse(description, index);
}

void CommandEncoder::refuse(const char* description, int index, const std::string& detail) const {
  throw std::runtime_error("Unable to pass to kernel " + kernel_name_ + ' ' + description +
                           " at index: " + std::to_string(index) + detail);
}

}  // namespace vantorel::opencl
