#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vantorel/gpu/launch_context.h"

namespace vantorel {

namespace impl {
class Device;
class QueuePool;
}  // namespace impl

using DeviceHandle = const impl::Device*;
using DeviceId = std::int64_t;

/// Bits of a device-type mask.
namespace device_type {
constexpr int gpu = 2;
constexpr int cpu = 4;
constexpr int other = 8;
}  // namespace device_type

/// -1 for a null handle.
DeviceId get_device_id(DeviceHandle device);
/// "unknown" for a null handle.
std::string get_device_name(DeviceHandle device);

/// The compute devices, each with command queues to borrow. Safe to use from any thread.
class gpu_device_cache {
 public:
  static gpu_device_cache& instance();

  gpu_device_cache();
  gpu_device_cache(const gpu_device_cache&) = delete;
  gpu_device_cache& operator=(const gpu_device_cache&) = delete;
  ~gpu_device_cache();

  /// Always in the same order.
  std::vector<DeviceHandle> get_device_list(int type_mask = device_type::gpu | device_type::cpu) const;
  DeviceHandle get_device(DeviceId id) const;
  DeviceHandle get_default_device() const;

  /// A queue for the caller alone, from a new pool when all are in use; null when no device has the id.
  CommandQueue get_command_queue(DeviceId id);
  CommandQueue get_default_command_queue();
  /// False when the queue is not one of this cache's.
  bool return_command_queue(CommandQueue queue);

 private:
  struct Slot {
    DeviceHandle device;
    CommandQueue queue;
    bool in_use;
  };

  void add_pool(DeviceHandle device);

  std::vector<std::unique_ptr<impl::Device>> devices_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<impl::QueuePool>> pools_;
  std::vector<Slot> slots_;
};

/// A queue of the process-wide cache, borrowed until the end of the scope.
class QueueLease {
 public:
  explicit QueueLease(DeviceHandle device);
  QueueLease(const QueueLease&) = delete;
  QueueLease& operator=(const QueueLease&) = delete;
  ~QueueLease();

  /// Null for a null device.
  CommandQueue get() const { return queue_; }

 private:
  CommandQueue queue_;
};

}  // namespace vantorel
