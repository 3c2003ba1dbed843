#pragma once

#include <variant>

#include "context.h"
#include "vantorel/gpu/kernels/cuda/textures.h"
#include "vantorel/gpu/texture.h"

namespace vantorel::cuda {

/// A CUDA array with the texture object that filters it and the surface object that addresses its texels.
/// The context must be current for everything but the destructor.
class TextureArray {
 public:
  using KernelArgument = std::variant<nvcc::texture1d, nvcc::texture2d, nvcc::texture3d>;

  TextureArray(const Context& context, const TextureDesc& desc);

  /// Half floats are stored as floats in one dimension, and on a device without half textures.
  std::size_t bytes_per_pixel() const { return 4 * bytes_per_channel(format_); }
  KernelArgument kernel_argument() const;
  CUstream stream() const { return handles_.context.get_cu_command_queue(); }
  /// Its uses, which its release waits for.
  StreamUses& uses() const { return handles_.uses; }

  /// Each queues a copy of all pixels, which are packed outside the array, and notes it as a use.
  void copy_from(const void* pixels, cudaMemcpyKind kind) const;
  void copy_to(void* pixels, cudaMemcpyKind kind) const;

 private:
  struct Handles {
    explicit Handles(Context owner) : context(std::move(owner)) {}
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles();

    Context context;
    cudaArray_t array = nullptr;
    cudaSurfaceObject_t surface = 0;
    cudaTextureObject_t texture = 0;
    mutable StreamUses uses;
  };

  bool is_half() const { return format_ == TextureDesc::PixelFormat::rgba16float; }
  std::size_t row_bytes() const { return extent_.width * bytes_per_pixel(); }
  cudaPitchedPtr packed(const void* pixels) const;
  void note_copy() const noexcept { uses().note(handles_.context.device(), stream(), stream()); }

  void allocate();
  void create_objects();

  TextureDesc::Type type_;
  TextureDesc::PixelFormat format_;  ///< As stored.
  cudaExtent extent_;
  Handles handles_;
};

}  // namespace vantorel::cuda
