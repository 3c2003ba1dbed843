#include "context.h"

#include <stdexcept>

#include "backend_interface.h"

namespace vantorel {

opencl::Context::Context(CommandQueue queue) : command_queue(to_cl_queue(queue)) {
  if (clGetCommandQueueInfo(command_queue, CL_QUEUE_DEVICE, sizeof(cl_device_id), &device_id, nullptr) !=
      CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL the device");
  }
  if (clGetCommandQueueInfo(command_queue, CL_QUEUE_CONTEXT, sizeof(cl_context), &context, nullptr) !=
      CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL context");
  }
}

CommandEncoder::Size impl::max_texture_size(CommandQueue queue, TextureDesc::Type type) {
  const auto limit = [device = opencl::Context(queue).device_id](cl_device_info name) {
    std::size_t value = 0;
    if (clGetDeviceInfo(device, name, sizeof value, &value, nullptr) != CL_SUCCESS) {
      throw std::runtime_error("Unable to get OpenCL context");
    }
    return value;
  };
  if (type != TextureDesc::Type::i3d)
    return {limit(CL_DEVICE_IMAGE2D_MAX_WIDTH), limit(CL_DEVICE_IMAGE2D_MAX_HEIGHT)};
  return {limit(CL_DEVICE_IMAGE3D_MAX_WIDTH), limit(CL_DEVICE_IMAGE3D_MAX_HEIGHT),
          limit(CL_DEVICE_IMAGE3D_MAX_DEPTH)};
}

}  // namespace vantorel
