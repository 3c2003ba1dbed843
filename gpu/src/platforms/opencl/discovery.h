#pragma once

#include <CL/cl.h>

#include <cstdint>
#include <string>
#include <vector>

// Lists the OpenCL platforms and their devices. A failed query throws `std::runtime_error`.
namespace vantorel::cl_discovery {

struct Device {
  std::size_t platformIndex = 0;
  cl_device_id clDeviceID = nullptr;
  std::string name;
  std::string vendor;
  std::uint64_t globalMemSize = 0;
  std::uint64_t globalCacheSize = 0;
  std::uint64_t cacheLineSize = 0;
  std::uint64_t localMemSize = 0;
  std::uint64_t maxMemAllocSize = 0;
  std::uint64_t maxComputeUnits = 0;
  std::uint64_t maxWorkGroupSize = 0;
  std::uint64_t vectorWidthInt = 0;
  double maxClockFrequency = 0;  ///< The driver's megahertz times 2^20.
};

struct Platform {
  std::vector<Device> devices;
  cl_platform_id clPlatformID = nullptr;
  std::string profile;
  std::string version;
  std::string vendor;
  std::string name;
  std::string extensions;
};

cl_uint getNumPlatforms();
Platform getPlatform(std::size_t index);
std::vector<Device> getDevices(cl_platform_id platform, std::size_t platform_index);
Device getDevice(cl_device_id device, std::size_t platform_index);

/// Leaves out every platform that fails a query, so a machine without a driver simply has no devices.
std::vector<Device> getAllDevices();

}  // namespace vantorel::cl_discovery
