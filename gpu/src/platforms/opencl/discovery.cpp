#include "discovery.h"

#include <array>
#include <stdexcept>

#include "vantorel/core/error.h"

namespace vantorel::cl_discovery {
namespace {

constexpr double clock_unit = 1 << 20;

using TextBuffer = std::array<char, 10000>;

void check(cl_int status, const std::string& call) {
  if (status == CL_SUCCESS) return;
  throw std::runtime_error("opencl call returned error " + std::to_string(status) + " in " + call);
}

std::string platform_text(cl_platform_id platform, cl_platform_info name) {
  TextBuffer text{};
  check(clGetPlatformInfo(platform, name, text.size(), text.data(), nullptr),
        format_message("GetPlatformInfo(clPlatformID,0x%04X,10000,buffer,0)", name));
  return text.data();
}

std::string device_text(cl_device_id device, cl_device_info name) {
  TextBuffer text{};
  check(clGetDeviceInfo(device, name, text.size(), text.data(), nullptr),
        format_message("GetDeviceInfo(clDeviceID,0x%04X, 10000,buffer,0)", name));
  return text.data();
}

/// `field` names the figure in the error text.
template <class T>
T device_figure(cl_device_id device, cl_device_info name, const char* field) {
  T value{};
  check(clGetDeviceInfo(device, name, sizeof value, &value, nullptr),
        format_message("GetDeviceInfo(clDeviceID,0x%04X, sizeof(%s),&%s,0)", name, field, field));
  return value;
}

}  // namespace

cl_uint getNumPlatforms() {
  cl_uint count = 0;
  check(clGetPlatformIDs(0, nullptr, &count), "GetPlatformIDs(0,0,&numPlatforms)");
  return count;
}

Platform getPlatform(std::size_t index) {
  const cl_uint count = getNumPlatforms();
  if (index >= count) throw std::runtime_error("invalid platform ID");
  std::vector<cl_platform_id> ids(count);
  check(clGetPlatformIDs(count, ids.data(), nullptr), "GetPlatformIDs(numPlatforms,clPlatformIDs,0)");

  Platform platform{.clPlatformID = ids[index]};
  platform.profile = platform_text(ids[index], CL_PLATFORM_PROFILE);
  platform.version = platform_text(ids[index], CL_PLATFORM_VERSION);
  platform.vendor = platform_text(ids[index], CL_PLATFORM_VENDOR);
  platform.name = platform_text(ids[index], CL_PLATFORM_NAME);
  platform.extensions = platform_text(ids[index], CL_PLATFORM_EXTENSIONS);
  platform.devices = getDevices(ids[index], index);
  return platform;
}

std::vector<Device> getDevices(cl_platform_id platform, std::size_t platform_index) {
  cl_uint count = 0;
  check(clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 0, nullptr, &count),
        "GetDeviceIDs(clPlatformID,0xFFFFFFFF,0,0,&numDevices)");
  std::vector<cl_device_id> ids(count);
  check(clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, count, ids.data(), nullptr),
        "GetDeviceIDs(clPlatformID,0xFFFFFFFF,numDevices,clDeviceIDs,0)");

  std::vector<Device> devices;
  devices.reserve(count);
  for (cl_device_id id : ids) devices.push_back(getDevice(id, platform_index));
  return devices;
}

Device getDevice(cl_device_id id, std::size_t platform_index) {
  Device device{.platformIndex = platform_index, .clDeviceID = id};
  device.globalMemSize = device_figure<cl_ulong>(id, CL_DEVICE_GLOBAL_MEM_SIZE, "device->globalMemSize");
  device.globalCacheSize =
      device_figure<cl_ulong>(id, CL_DEVICE_GLOBAL_MEM_CACHE_SIZE, "device->globalCacheSize");
  device.localMemSize = device_figure<cl_ulong>(id, CL_DEVICE_LOCAL_MEM_SIZE, "device->localMemSize");
  device.maxMemAllocSize =
      device_figure<cl_ulong>(id, CL_DEVICE_MAX_MEM_ALLOC_SIZE, "device->maxMemAllocSize");
  device.maxComputeUnits = device_figure<cl_uint>(id, CL_DEVICE_MAX_COMPUTE_UNITS, "maxComputeUnits");
  device.maxClockFrequency =
      device_figure<cl_uint>(id, CL_DEVICE_MAX_CLOCK_FREQUENCY, "maxClockFrequency") * clock_unit;
  device.vectorWidthInt = device_figure<cl_uint>(id, CL_DEVICE_PREFERRED_VECTOR_WIDTH_INT, "vectorWidthInt");
  device.cacheLineSize = device_figure<cl_uint>(id, CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE, "cacheLineSize");
  device.maxWorkGroupSize = device_figure<std::size_t>(id, CL_DEVICE_MAX_WORK_GROUP_SIZE, "maxWorkGroupSize");
  device.name = device_text(id, CL_DEVICE_NAME);
  device.vendor = device_text(id, CL_DEVICE_VENDOR);
  return device;
}

std::vector<Device> getAllDevices() {
  cl_uint count = 0;
  try {
    count = getNumPlatforms();
  } catch (const std::runtime_error&) {
    return {};
  }
  std::vector<Device> devices;
  for (cl_uint index = 0; index < count; ++index) {
    try {
      const Platform platform = getPlatform(index);
      devices.insert(devices.end(), platform.devices.begin(), platform.devices.end());
    } catch (const std::runtime_error&) {
      continue;  // Drivers leave their platform installed when its hardware is gone.
    }
  }
  return devices;
}

}  // namespace vantorel::cl_discovery
