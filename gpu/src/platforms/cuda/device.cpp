#include <algorithm>

#include "backend_interface.h"
#include "context.h"

namespace vantorel {
namespace cuda {
namespace {

class QueuePool final : public impl::QueuePool {
 public:
  explicit QueuePool(int device_id) : context_(DeviceContext::create(device_id, queue_count)) {
    register_streams(context_);
  }

  CommandQueue queue(std::size_t index) const override { return context_->streams().at(index); }

 private:
  std::shared_ptr<DeviceContext> context_;
};

class Device final : public impl::Device {
 public:
  explicit Device(int ordinal) : ordinal_(ordinal), properties_(query_properties(ordinal)) {}

  DeviceId id() const override { return ordinal_; }
  std::string name() const override { return properties_.name; }
  int type() const override { return device_type::gpu; }
  std::unique_ptr<impl::QueuePool> make_pool() const override {
    return std::make_unique<QueuePool>(ordinal_);
  }

  int multiprocessor_count() const { return properties_.multiProcessorCount; }

 private:
  int ordinal_;
  cudaDeviceProp properties_;
};

}  // namespace
}  // namespace cuda

std::vector<std::unique_ptr<impl::Device>> impl::enumerate_devices() {
  // When every device refuses a context, frames run on the host's streams alone, and the record of their
  // contexts would otherwise come after the device cache and go before it.
  cuda::keep_track_of_contexts();
  // This also initialises the driver.
  int count = 0;
  if (cudaGetDeviceCount(&count) != cudaSuccess) return {};
  std::vector<std::unique_ptr<Device>> devices(count);
  for (int ordinal = 0; ordinal < count; ++ordinal)
    devices[ordinal] = std::make_unique<cuda::Device>(ordinal);
  return devices;
}

DeviceHandle impl::choose_default_device(std::span<const DeviceHandle> devices) {
  // Among equals this finds the first.
  return *std::max_element(devices.begin(), devices.end(), [](DeviceHandle a, DeviceHandle b) {
    return static_cast<const cuda::Device*>(a)->multiprocessor_count() <
           static_cast<const cuda::Device*>(b)->multiprocessor_count();
  });
}

}  // namespace vantorel
