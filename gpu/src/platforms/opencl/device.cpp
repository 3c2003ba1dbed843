#include <array>
#include <stdexcept>

#include "backend_interface.h"
#include "discovery.h"
#include "handles.h"
#include "releases.h"

namespace vantorel {
namespace opencl {
namespace {

class QueuePool final : public impl::QueuePool {
 public:
  explicit QueuePool(const cl_discovery::Device& device) {
    cl_int status = CL_SUCCESS;
    context_.reset(clCreateContext(nullptr, 1, &device.clDeviceID, nullptr, nullptr, &status));
    if (status != CL_SUCCESS)
      throw std::runtime_error("Unable to create new OpenCL context for device: " + device.name);
    for (auto& queue : queues_) {
      queue.reset(clCreateCommandQueue(context_.get(), device.clDeviceID, 0, &status));
      if (status != CL_SUCCESS) {
        throw std::runtime_error("Unable to create new OpenCL command queue for device: " + device.name);
      }
    }
  }

  CommandQueue queue(std::size_t index) const override { return queues_.at(index).get(); }

 private:
  Owned<cl_context> context_;
  std::array<Owned<cl_command_queue>, queue_count> queues_;
};

class Device final : public impl::Device {
 public:
  explicit Device(cl_discovery::Device facts) : facts_(std::move(facts)) {}

  DeviceId id() const override { return reinterpret_cast<std::intptr_t>(facts_.clDeviceID); }
  std::string name() const override { return facts_.vendor + ": " + facts_.name; }

  int type() const override {
    // Drivers add further bits, such as the one for their default device.
    cl_device_type bits = 0;
    clGetDeviceInfo(facts_.clDeviceID, CL_DEVICE_TYPE, sizeof bits, &bits, nullptr);
    if ((bits & CL_DEVICE_TYPE_GPU) != 0) return device_type::gpu;
    return (bits & CL_DEVICE_TYPE_CPU) != 0 ? device_type::cpu : device_type::other;
  }

  std::unique_ptr<impl::QueuePool> make_pool() const override { return std::make_unique<QueuePool>(facts_); }

 private:
  cl_discovery::Device facts_;
};

}  // namespace
}  // namespace opencl

std::vector<std::unique_ptr<impl::Device>> impl::enumerate_devices() {
  opencl::keep_track_of_releases();
  std::vector<std::unique_ptr<Device>> devices;
  for (auto& facts : cl_discovery::getAllDevices())
    devices.push_back(std::make_unique<opencl::Device>(std::move(facts)));
  return devices;
}

DeviceHandle impl::choose_default_device(std::span<const DeviceHandle> devices) { return devices.back(); }

}  // namespace vantorel
