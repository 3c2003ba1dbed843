// The OpenCL calls that find the devices, and present the CPU as a GPU.

#include <algorithm>
#include <vector>

#include "driver.h"
#include "ledger.h"

namespace vantorel::opencl_gpu {
namespace {

std::atomic<cl_device_id> second_device = nullptr;

std::vector<cl_device_id> real_devices(cl_platform_id platform, cl_device_type type) {
  cl_uint count = 0;
  if (DRIVER(clGetDeviceIDs)(platform, type, 0, nullptr, &count) != CL_SUCCESS) return {};
  std::vector<cl_device_id> devices(count);
  DRIVER(clGetDeviceIDs)(platform, type, count, devices.data(), nullptr);
  return devices;
}

bool machine_has_gpu() {
  static const bool found = [] {
    cl_uint count = 0;
    if (DRIVER(clGetPlatformIDs)(0, nullptr, &count) != CL_SUCCESS) return false;
    std::vector<cl_platform_id> platforms(count);
    DRIVER(clGetPlatformIDs)(count, platforms.data(), nullptr);
    return std::ranges::any_of(
        platforms, [](cl_platform_id each) { return !real_devices(each, CL_DEVICE_TYPE_GPU).empty(); });
  }();
  return found;
}

// A sub-device with all the compute units is the same device under a handle of its own.
cl_device_id double_of(cl_device_id device) {
  static std::once_flag once;
  std::call_once(once, [device] {
    cl_uint units = 0;
    DRIVER(clGetDeviceInfo)(device, CL_DEVICE_MAX_COMPUTE_UNITS, sizeof units, &units, nullptr);
    const cl_device_partition_property whole[] = {CL_DEVICE_PARTITION_EQUALLY, units, 0};
    cl_device_id part = nullptr;
    if (clCreateSubDevices(device, whole, 1, &part, nullptr) == CL_SUCCESS) second_device = part;
  });
  return second_device ? second_device.load() : device;
}

std::vector<cl_device_id> shown_devices(cl_platform_id platform, cl_device_type type) {
  const VantorelGpuDevices mode = Ledger::instance().devices;
  if (mode == vantorel_gpu_none) return {};
  if (machine_has_gpu()) return real_devices(platform, type);
  if (!(type & (CL_DEVICE_TYPE_GPU | CL_DEVICE_TYPE_DEFAULT))) return {};
  std::vector<cl_device_id> devices = real_devices(platform, CL_DEVICE_TYPE_CPU);
  if (mode == vantorel_gpu_twice && !devices.empty()) devices = {devices.front(), double_of(devices.front())};
  return devices;
}

}  // namespace

bool is_on_second_device(cl_command_queue queue) {
  if (!second_device) return false;
  cl_device_id device = nullptr;
  clGetCommandQueueInfo(queue, CL_QUEUE_DEVICE, sizeof(cl_device_id), &device, nullptr);
  return device == second_device;
}

}  // namespace vantorel::opencl_gpu

cl_int clGetPlatformIDs(cl_uint capacity, cl_platform_id* platforms, cl_uint* count) {
  if (const cl_int planned = vantorel::opencl_gpu::Ledger::instance().admit(__func__)) return planned;
  return DRIVER(clGetPlatformIDs)(capacity, platforms, count);
}

cl_int clGetDeviceIDs(cl_platform_id platform, cl_device_type type, cl_uint capacity, cl_device_id* devices,
                      cl_uint* count) {
  if (devices ? capacity == 0 : !count) return CL_INVALID_VALUE;
  const std::vector<cl_device_id> shown = vantorel::opencl_gpu::shown_devices(platform, type);
  if (count) *count = static_cast<cl_uint>(shown.size());
  if (devices) std::copy_n(shown.begin(), std::min<size_t>(capacity, shown.size()), devices);
  return shown.empty() ? CL_DEVICE_NOT_FOUND : CL_SUCCESS;
}

cl_int clGetDeviceInfo(cl_device_id device, cl_device_info name, size_t capacity, void* value, size_t* size) {
  if (const cl_int planned = vantorel::opencl_gpu::Ledger::instance().admit(__func__)) return planned;
  const cl_int error = DRIVER(clGetDeviceInfo)(device, name, capacity, value, size);
  if (error == CL_SUCCESS && name == CL_DEVICE_TYPE && value && !vantorel::opencl_gpu::machine_has_gpu()) {
    // Drivers add a bit for the device that a search for the default type finds.
    const bool is_default = device != vantorel::opencl_gpu::second_device;
    *static_cast<cl_device_type*>(value) = CL_DEVICE_TYPE_GPU | (is_default ? CL_DEVICE_TYPE_DEFAULT : 0);
  }
  return error;
}
