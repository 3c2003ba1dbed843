/*
 * Makes OpenCL images of four channels and moves pixels between them and host memory, device
 * buffers or other images. The holder's constructor creates the image, filled from host pixels at
 * once or from a device object by a queued copy. Later transfers go through the holder's queue:
 * reads block, while writes and device copies return once queued. At its end the holder hands the
 * image to `release_memory`, while its share still keeps the queue alive.
 */
#include <array>
#include <stdexcept>
#include <string>

#include "backend_interface.h"
#include "context.h"
#include "host_copy.h"
#include "releases.h"

namespace vantorel {
namespace opencl {
namespace {

/// In the order of `TextureDesc::PixelFormat` and of `TextureDesc::Type`.
constexpr std::array<cl_channel_type, 5> channel_types{CL_HALF_FLOAT, CL_FLOAT, CL_UNSIGNED_INT8,
                                                       CL_UNSIGNED_INT16, CL_UNSIGNED_INT32};
// Position matters: type 1 gives `CL_MEM_OBJECT_IMAGE2D`, so a new enumerator needs its entry at
// the same place.
constexpr std::array<cl_mem_object_type, 3> image_types{CL_MEM_OBJECT_IMAGE1D, CL_MEM_OBJECT_IMAGE2D,
                                                        CL_MEM_OBJECT_IMAGE3D};

/// The access bits of `TextureDesc::MemFlags` have OpenCL's values.
constexpr cl_mem_flags access_bits = CL_MEM_READ_WRITE | CL_MEM_WRITE_ONLY | CL_MEM_READ_ONLY;

using Extent = std::array<std::size_t, 3>;
constexpr Extent origin{0, 0, 0};

/// Whether the device refused an image for a reason that is surely no shortage. Drivers differ in what they
/// give for an image beyond their limits (PoCL gives CL_INVALID_OPERATION), and a shortage taken for another
/// failure would not be retried once spare memory is given back, so every other failure counts as one.
bool is_refusal(cl_int status) {
  return status == CL_IMAGE_FORMAT_NOT_SUPPORTED || status == CL_INVALID_CONTEXT ||
         status == CL_INVALID_IMAGE_FORMAT_DESCRIPTOR;
}

// Keeps refusals apart from possible shortages: -10, `CL_IMAGE_FORMAT_NOT_SUPPORTED`, throws what
// `texture::refusal` gives, while -4, `CL_MEM_OBJECT_ALLOCATION_FAILURE`, throws
// `std::runtime_error`. Copies into a new texture are checked here too.
void check_creation(cl_int status) {
  if (status == CL_SUCCESS) return;
  const std::string message = "Unable to create texture: " + std::to_string(status);
  if (is_refusal(status)) throw texture::refusal(message);
  throw std::runtime_error(message);
}

Owned<cl_mem> create_image(cl_context context, const TextureDesc& desc, const void* host_pixels) {
  const cl_image_format format{CL_RGBA, channel_types.at(static_cast<std::size_t>(desc.pixel_format))};
  // Zeroed, so the pitches are 0: host pixels are taken as tightly packed, and OpenCL demands 0
  // when there are none.
  cl_image_desc image{};
  image.image_type = image_types.at(static_cast<std::size_t>(desc.type));
  image.image_width = desc.width;
  image.image_height = desc.height;
  image.image_depth = desc.depth;
  const cl_mem_flags flags =
      (desc.mem_flags & access_bits) | (host_pixels != nullptr ? CL_MEM_COPY_HOST_PTR : 0);

  cl_int status = CL_SUCCESS;
  Owned<cl_mem> memory(
      clCreateImage(context, flags, &format, &image, const_cast<void*>(host_pixels), &status));
  check_creation(status);
  return memory;
}

class TextureHolder final : public vantorel::TextureHolder {
 public:
  // A device buffer is no host address, so `create_image` gets null for it and the body copies
  // from it instead. If that copy throws, the destructor does not run, and the members release the
  // image and the queue share.
  TextureHolder(CommandQueue queue, const TextureDesc& desc, const void* from_memory, bool is_device_buffer)
      : vantorel::TextureHolder(queue, desc),
        queue_share_(share_in(to_cl_queue(queue))),
        image_(create_image(Context(queue).context, desc, is_device_buffer ? nullptr : from_memory)) {
    if (is_device_buffer && from_memory != nullptr)
      copy_from(static_cast<cl_mem>(const_cast<void*>(from_memory)));
  }

  TextureHolder(const TextureHolder&) = delete;
  TextureHolder& operator=(const TextureHolder&) = delete;
  ~TextureHolder() override { release_memory(queue(), image_.release()); }

  void* get_memory() const override { return image_.get(); }

  Error copy_to_device(void* device_buffer) const override {
    if (device_buffer == nullptr) return Error(error_code::copy_refused, "Target buffer is undefined");
    // Success means that the copy was queued, not that it is done. The pixels land tightly packed
    // from the buffer's first byte.
    const cl_int status =
        clEnqueueCopyImageToBuffer(queue(), image_.get(), static_cast<cl_mem>(device_buffer), origin.data(),
                                   extent().data(), 0, 0, nullptr, nullptr);
    return status == CL_SUCCESS ? Error()
                                : Error(error_code::failure, "Texture could not be copied to device");
  }

 private:
  cl_command_queue queue() const { return to_cl_queue(get_command_queue()); }
  // OpenCL wants 1 in the dimensions an image lacks, so a 2D texture of 640 by 360 must come with
  // depth 1, giving {640, 360, 1}.
  Extent extent() const { return {get_width(), get_height(), get_depth()}; }

  Error download(void* buffer) const override {
    const cl_int status = clEnqueueReadImage(queue(), image_.get(), CL_TRUE, origin.data(), extent().data(),
                                             0, 0, buffer, 0, nullptr, nullptr);
    return status == CL_SUCCESS ? Error() : Error(error_code::failure, "Texture could not be read");
  }

  void upload(const void* pixels, bool is_held) override {
    // Reads `get_length()` bytes from `pixels`, so the caller must supply the whole texture.
    const bool queued = write_from_copy(pixels, get_length(), is_held, [&](const void* copy, cl_event* done) {
      return clEnqueueWriteImage(queue(), image_.get(), CL_FALSE, origin.data(), extent().data(), 0, 0, copy,
                                 0, nullptr, done);
    });
    if (!queued) throw std::runtime_error("Texture could not be written");
  }

  void copy_from(cl_mem source) {
    cl_mem_object_type type = 0;
    check_creation(clGetMemObjectInfo(source, CL_MEM_TYPE, sizeof type, &type, nullptr));
    if (type == CL_MEM_OBJECT_IMAGE2D) {
      // Copies the texture's full extent from the source's corner, so the source must be at least
      // that large and of the same format.
      check_creation(clEnqueueCopyImage(queue(), source, image_.get(), origin.data(), origin.data(),
                                        extent().data(), 0, nullptr, nullptr));
    } else if (type == CL_MEM_OBJECT_BUFFER) {
      check_creation(clEnqueueCopyBufferToImage(queue(), source, image_.get(), 0, origin.data(),
                                                extent().data(), 0, nullptr, nullptr));
    } else {
      // 1D and 3D images end here as well.
      throw std::runtime_error("Unable to copy image from object buffer type " + std::to_string(type));
    }
  }

  Owned<cl_command_queue> queue_share_;
  Owned<cl_mem> image_;
};

}  // namespace
}  // namespace opencl

Texture impl::make_texture(CommandQueue queue, const TextureDesc& desc, const void* from_memory,
                           bool is_device_buffer) {
  return std::make_shared<opencl::TextureHolder>(queue, desc, from_memory, is_device_buffer);
}

}  // namespace vantorel
