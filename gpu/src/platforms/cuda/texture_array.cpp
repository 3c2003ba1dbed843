#include "texture_array.h"

#include <stdexcept>

#include "check.h"

namespace vantorel::cuda {
namespace {

using enum TextureDesc::Type;
using enum TextureDesc::PixelFormat;

TextureDesc::PixelFormat stored_format(const Context& context, const TextureDesc& desc) {
  const bool can_store_half = desc.type != i1d && context.has_half_texture();
  return desc.pixel_format == rgba16float && !can_store_half ? rgba32float : desc.pixel_format;
}

cudaChannelFormatDesc channels_of(TextureDesc::PixelFormat format) {
  const int bits = static_cast<int>(8 * bytes_per_channel(format));
  return {bits, bits, bits, bits,
          format == rgba32float ? cudaChannelFormatKindFloat : cudaChannelFormatKindUnsigned};
}

}  // namespace

TextureArray::TextureArray(const Context& context, const TextureDesc& desc)
    : type_(desc.type),
      format_(stored_format(context, desc)),
      extent_{desc.width, desc.type == i1d ? 1 : desc.height, desc.type == i3d ? desc.depth : 1},
      handles_(context) {
  allocate();
  create_objects();
}

TextureArray::Handles::~Handles() {
  if (array == nullptr) return;
  context.device().release(context.get_cu_command_queue(), uses.take(),
                           [texture = texture, surface = surface, array = array] {
                             if (texture != 0) cuTexObjectDestroy(texture);
                             if (surface != 0) cuSurfObjectDestroy(surface);
                             cudaFreeArray(array);
                           });
}

void TextureArray::allocate() {
  const cudaChannelFormatDesc channels = channels_of(format_);
  if (type_ == i3d) {
    cuda_check(cudaMalloc3DArray(&handles_.array, &channels, extent_, cudaArraySurfaceLoadStore),
               "cudaMalloc3DArray(&mem_, &channelDesc, {width_,height_,depth_}, cudaArraySurfaceLoadStore)");
    return;
  }
  // A height of 1 still makes a 2-D array, and the kernels address a 1-D texture as such.
  const cudaError_t result =
      cudaMallocArray(&handles_.array, &channels, extent_.width, extent_.height, cudaArraySurfaceLoadStore);
  if (type_ == i1d) {
    cuda_check(result, "cudaMallocArray(&mem_, &channelDesc, width_, 1, cudaArraySurfaceLoadStore)");
    return;
  }
  try {
    cuda_check(result, "cudaMallocArray(&mem_, &channelDesc, width_, height_, cudaArraySurfaceLoadStore)");
  } catch (const CallFailure& failure) {
    throw CallFailure(
        failure.result(),
        format_error_message("texture: %ix%i type: %i %s\n", static_cast<int>(extent_.width),
                             static_cast<int>(extent_.height), is_half() ? 1 : 0, failure.what()));
  }
}

void TextureArray::create_objects() {
  cudaResourceDesc resource{};
  resource.resType = cudaResourceTypeArray;
  resource.res.array.array = handles_.array;
  cuda_check(cudaCreateSurfaceObject(&handles_.surface, &resource),
             "cudaCreateSurfaceObject(&surface_, &resDesc)");

  cudaTextureDesc sampler{};
  sampler.addressMode[0] = sampler.addressMode[1] = cudaAddressModeMirror;
  if (type_ == i3d) sampler.addressMode[2] = cudaAddressModeMirror;
  sampler.filterMode = format_ == rgba32float && type_ != i1d ? cudaFilterModeLinear : cudaFilterModePoint;
  sampler.readMode = cudaReadModeElementType;
  sampler.normalizedCoords = 1;
  cuda_check(cudaCreateTextureObject(&handles_.texture, &resource, &sampler, nullptr),
             type_ == i2d ? "cudaCreateTextureObject(&texture_normalized_, &resDesc, &texDesc, nullptr)"
                          : "cudaCreateTextureObject(&texture_, &resDesc, &texDesc, nullptr)");
}

TextureArray::KernelArgument TextureArray::kernel_argument() const {
  const auto fill = [this](auto record) {
    record.surface_ = handles_.surface;
    record.width_ = extent_.width;
    record.normalized_ = true;
    return record;
  };
  if (type_ == i1d) return fill(nvcc::texture1d{.texture_ = handles_.texture});
  // The size of the element that kernels see, which for half floats is a `float4` too.
  const std::size_t element_size = is_half() ? sizeof(::float4) : bytes_per_pixel();
  if (type_ == i3d) {
    return fill(nvcc::texture3d{.texture_ = handles_.texture,
                                .height_ = extent_.height,
                                .depth_ = extent_.depth,
                                .half_ = is_half(),
                                .element_size_ = element_size});
  }
  return fill(nvcc::texture2d{.texture_normalized_ = handles_.texture,
                              .height_ = extent_.height,
                              .half_ = is_half(),
                              .element_size_ = element_size});
}

cudaPitchedPtr TextureArray::packed(const void* pixels) const {
  return {const_cast<void*>(pixels), row_bytes(), row_bytes(), extent_.height};
}

void TextureArray::copy_from(const void* pixels, cudaMemcpyKind kind) const {
  if (type_ == i3d) {
    const cudaMemcpy3DParms copy{
        .srcPtr = packed(pixels), .dstArray = handles_.array, .extent = extent_, .kind = kind};
    cuda_check(cudaMemcpy3DAsync(&copy, stream()), "cudaMemcpy3DAsync(&to_array, get_cu_command_queue())");
    note_copy();
    return;
  }
  cuda_check(cudaMemcpy2DToArrayAsync(handles_.array, 0, 0, pixels, row_bytes(), row_bytes(), extent_.height,
                                      kind, stream()),
             "cudaMemcpy2DToArrayAsync(mem_->get_contents(), 0, 0, from_memory, mem_->get_width() * pitch, "
             "mem_->get_width() * dpitch, mem_->get_height(), is_device_buffer ? cudaMemcpyDeviceToDevice : "
             "cudaMemcpyHostToDevice, Context::get_cu_command_queue())");
  note_copy();
}

void TextureArray::copy_to(void* pixels, cudaMemcpyKind kind) const {
  if (type_ == i3d) {
    const cudaMemcpy3DParms copy{
        .srcArray = handles_.array, .dstPtr = packed(pixels), .extent = extent_, .kind = kind};
    cuda_check(cudaMemcpy3DAsync(&copy, stream()), "cudaMemcpy3DAsync(&from_array, get_cu_command_queue())");
    note_copy();
    return;
  }
  cuda_check(cudaMemcpy2DFromArrayAsync(pixels, row_bytes(), handles_.array, 0, 0, row_bytes(),
                                        extent_.height, kind, stream()),
             kind == cudaMemcpyDeviceToHost
                 ? "cudaMemcpy2DFromArrayAsync (buffer, mem_->get_width() * hpitch, mem_->get_contents(), 0, "
                   "0, mem_->get_width() * dpitch, mem_->get_height(), cudaMemcpyDeviceToHost, "
                   "Context::get_cu_command_queue())"
                 : "cudaMemcpy2DFromArrayAsync(buffer, mem_->get_width() * hpitch, mem_->get_contents(), 0, "
                   "0, mem_->get_width() * dpitch, mem_->get_height(), cudaMemcpyDeviceToDevice, "
                   "Context::get_cu_command_queue())");
  note_copy();
}

}  // namespace vantorel::cuda
