#include "backend_interface.h"
#include "check.h"
#include "command_encoder.h"

namespace vantorel {
namespace cuda {
namespace {

class MemoryHolder final : public vantorel::MemoryHolder {
 public:
  explicit MemoryHolder(CommandQueue queue) : context_(queue) {}

  ~MemoryHolder() override {
    if (owned_)
      context_.device().release(context_.get_cu_command_queue(), uses_.take(),
                                [address = address_] { cudaFree(address); });
  }

  void allocate(const void* host_data, std::size_t length) {
    const CurrentContext current = context_.push_context();
    cuda_check(cudaMalloc(&address_, length), "cudaMalloc((void**)&memobj_, length_)");
    owned_ = true;
    length_ = length;
    if (host_data != nullptr) upload(host_data, length, /*is_held=*/false);
  }

  void upload(const void* bytes, std::size_t length, bool is_held) override {
    const CurrentContext current = context_.push_context();
    context_.upload(bytes, length, is_held, [&](const void* staged) {
      cuda_check(
          cudaMemcpyAsync(address_, staged, length, cudaMemcpyHostToDevice, context_.get_cu_command_queue()),
          "cudaMemcpyAsync((void*)memobj_, p, length, cudaMemcpyHostToDevice, get_cu_command_queue())");
    });
    uses_.note(context_.device(), context_.get_cu_command_queue(), context_.get_cu_command_queue());
  }

  /// The buffer reaches from the address to the end of the allocation that holds it.
  void wrap(void* device_memory) {
    const CurrentContext current = context_.push_context();
    const auto address = reinterpret_cast<CUdeviceptr>(device_memory);
    CUdeviceptr base = 0;
    std::size_t allocated = 0;
    cuda_check(cuMemGetAddressRange(&base, &allocated, address),
               "cuMemGetAddressRange (&pbase, &length_, memobj_ )");
    address_ = device_memory;
    length_ = allocated - (address - base);
  }

  std::size_t get_length() const override { return length_; }
  void* get_pointer() const override { return address_; }

  /// Memory that is only wrapped is its owner's to keep.
  Launched launched() const { return {context_.get_cu_command_queue(), owned_ ? &uses_ : nullptr}; }

 private:
  Error download(void* buffer) const override {
    return context_.try_copy([&] {
      cuda_check(
          cudaMemcpyAsync(buffer, address_, length_, cudaMemcpyDeviceToHost, context_.get_cu_command_queue()),
          "cudaMemcpyAsync(buffer, (const void *)memobj_, get_length(), cudaMemcpyDeviceToHost, "
          "get_cu_command_queue())");
      context_.synchronize();
    });
  }

  Context context_;
  void* address_ = nullptr;
  std::size_t length_ = 0;
  bool owned_ = false;
  mutable StreamUses uses_;
};

}  // namespace

Launched launched(const vantorel::MemoryHolder& memory) {
  return static_cast<const MemoryHolder&>(memory).launched();
}

}  // namespace cuda

Memory impl::make_memory(CommandQueue queue, const void* host_data, std::size_t length, int /*mem_flags*/) {
  auto memory = std::make_shared<cuda::MemoryHolder>(queue);
  memory->allocate(host_data, length);
  return memory;
}

Memory impl::wrap_memory(CommandQueue queue, void* device_memory) {
  auto memory = std::make_shared<cuda::MemoryHolder>(queue);
  memory->wrap(device_memory);
  return memory;
}

}  // namespace vantorel
