#include <stdexcept>

#include "backend_interface.h"
#include "check.h"
#include "texture_array.h"
#include "vantorel/core/log.h"

namespace vantorel {
namespace cuda {
namespace {

class TextureHolder final : public vantorel::TextureHolder {
 public:
  /// The context must be current.
  TextureHolder(const Context& context, const TextureDesc& desc, const void* from_memory,
                bool is_device_buffer)
      : vantorel::TextureHolder(context.get_cu_command_queue(), desc),
        context_(context),
        array_(context, desc) {
    if (from_memory == nullptr) return;
    if (is_device_buffer) {
      array_.copy_from(from_memory, cudaMemcpyDeviceToDevice);
      return;
    }
    upload(from_memory, /*is_held=*/false);
  }

  std::size_t get_length() const override {
    return get_width() * get_height() * get_depth() * array_.bytes_per_pixel();
  }

  void* get_memory() const override { return const_cast<TextureArray*>(&array_); }

  Error copy_to_device(void* device_buffer) const override {
    if (device_buffer == nullptr) return Error(error_code::copy_refused, "Target buffer undefined");
    return context_.try_copy([&] { array_.copy_to(device_buffer, cudaMemcpyDeviceToDevice); });
  }

 private:
  Error download(void* buffer) const override {
    return context_.try_copy([&] {
      array_.copy_to(buffer, cudaMemcpyDeviceToHost);
      context_.synchronize();
    });
  }

  void upload(const void* pixels, bool is_held) override {
    const CurrentContext current = context_.push_context();
    context_.upload(pixels, get_length(), is_held,
                    [&](const void* staged) { array_.copy_from(staged, cudaMemcpyHostToDevice); });
  }

  Context context_;
  TextureArray array_;
};

/// A texture larger than the device allows is refused for its size, which the user mends as a shortage.
bool is_shortage(const Context& context, const TextureDesc& desc, int result) {
  if (result == cudaErrorMemoryAllocation) return true;
  const CommandEncoder::Size limit = impl::max_texture_size(context.get_cu_command_queue(), desc.type);
  return desc.width > limit.width || desc.height > limit.height || desc.depth > limit.depth;
}

texture::memory_exception shortage(const Context& context, const char* cause) {
  constexpr int mebibyte_bits = 20;
  log_message("CUDA make_texture error: %s", cause);
  std::size_t free = 0, total = 0;
  cudaMemGetInfo(&free, &total);
  const std::string text = format_message(
      "GPU runtime error: %s. \r\n%s has total dedicated memory %i MB and %i MB is free. \r\n"
      "Please lower Project resolution, turn on Proxy Mode or upgrade your hardware",
      cause, context.device().properties().name, static_cast<int>(total >> mebibyte_bits),
      static_cast<int>(free >> mebibyte_bits));
  log_message("CUDA make_texture error desc: %s", text.c_str());
  return texture::memory_exception(text);
}

}  // namespace
}  // namespace cuda

Texture impl::make_texture(CommandQueue queue, const TextureDesc& desc, const void* from_memory,
                           bool is_device_buffer) {
  const cuda::Context context(queue);
  const cuda::CurrentContext current = context.push_context();
  try {
    return std::make_shared<cuda::TextureHolder>(context, desc, from_memory, is_device_buffer);
  } catch (const cuda::CallFailure& failure) {
    if (cuda::is_shortage(context, desc, failure.result())) throw cuda::shortage(context, failure.what());
    // Such as a fault of an earlier kernel, which the advice for a shortage would only hide.
    log_message("CUDA make_texture error: %s", failure.what());
    throw texture::refusal(failure.what());
  } catch (const std::runtime_error& error) {
    throw cuda::shortage(context, error.what());
  }
}

}  // namespace vantorel
