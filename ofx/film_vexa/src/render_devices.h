#pragma once

#include <vector>

#include "vantorel/gpu/device_cache.h"

namespace vantorel::ofx {

/// The options of the render-device choice, in order.
inline const std::vector<DeviceHandle>& render_devices() {
  static const std::vector<DeviceHandle> devices =
      gpu_device_cache::instance().get_device_list(device_type::gpu);
  return devices;
}

/// Null when there is no device. A project from a machine with more devices gets the first.
inline DeviceHandle render_device(int index) {
  const std::vector<DeviceHandle>& devices = render_devices();
  if (devices.empty()) return nullptr;
  return index >= 0 && index < std::ssize(devices) ? devices[index] : devices.front();
}

}  // namespace vantorel::ofx
