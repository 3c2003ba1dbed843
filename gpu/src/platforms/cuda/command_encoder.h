#pragma once

#include "context.h"
#include "vantorel/gpu/command_encoder.h"

namespace vantorel::cuda {

/// Where a launch notes that it has used an object.
struct Launched {
  CUstream stream;   ///< The object's own.
  StreamUses* uses;  ///< Null for what need not be noted.
};

Launched launched(const vantorel::MemoryHolder& memory);

/// Keeps a copy of each argument of one launch.
class CommandEncoder final : public vantorel::CommandEncoder {
 public:
  explicit CommandEncoder(const Context& context) : context_(context) {}

  std::size_t get_max_block_size() const override { return context_.get_max_threads_per_block(); }
  /// Square blocks, in a grid that is counted in blocks.
  ComputeSize compute_launch_size(const Size& size) const override;

  using vantorel::CommandEncoder::set;
  void set(const void* bytes, std::size_t length, int index) override;
  void set(const Texture& texture, int index) override;
  void set(const Memory& memory, int index) override;

  /// The arguments as the driver takes them. It would read whatever the kernel declares from behind these
  /// addresses, so this throws for an argument that is missing or does not have its parameter's size.
  std::vector<void*> addresses_for(const LoadedKernel& kernel, const std::string& kernel_name);
  /// Once the launch is queued, so that the objects that it uses outlive it. With the context current.
  void note_uses() const noexcept;

 private:
  void set_flag(bool value, int index) override { set(&value, sizeof value, index); }
  void keep_use(const Launched& object);
  std::size_t vector3_length() const override { return sizeof(::float3); }

  const Context& context_;
  std::vector<std::vector<std::byte>> args_;  ///< Empty where nothing is bound.
  std::vector<Launched> uses_;                ///< Of the objects that the launch uses.
};

}  // namespace vantorel::cuda
