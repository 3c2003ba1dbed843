#pragma once

#include "handles.h"
#include "vantorel/gpu/command_encoder.h"

namespace vantorel::opencl {

/// Sets each argument on the kernel object at once.
class CommandEncoder final : public vantorel::CommandEncoder {
 public:
  CommandEncoder(cl_kernel kernel, std::string kernel_name, cl_device_id device)
      : kernel_(kernel), kernel_name_(std::move(kernel_name)), device_(device) {}

  std::size_t get_max_block_size() const override;

  using vantorel::CommandEncoder::set;
  void set(const void* bytes, std::size_t length, int index) override;
  void set(const Texture& texture, int index) override;
  void set(const Memory& memory, int index) override;

 private:
  void set_flag(bool value, int index) override { set(cl_uint{value}, index); }
  std::size_t vector3_length() const override { return sizeof(cl_float3); }

  void set_object(void* object, const char* description, int index);
  [[noreturn]] void refuse(const char* description, int index, const std::string& detail = {}) const;

  cl_kernel kernel_;
  std::string kernel_name_;
  cl_device_id device_;
};

}  // namespace vantorel::opencl
