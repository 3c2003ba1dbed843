#include "vantorel/gpu/device_cache.h"

#include "backend_interface.h"
#include "vantorel/core/log.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/resource_cache.h"

namespace vantorel {

DeviceId get_device_id(DeviceHandle device) { return device != nullptr ? device->id() : -1; }

std::string get_device_name(DeviceHandle device) { return device != nullptr ? device->name() : "unknown"; }

gpu_device_cache& gpu_device_cache::instance() {
  static gpu_device_cache cache;
  return cache;
}

gpu_device_cache::gpu_device_cache() {
  for (std::unique_ptr<impl::Device>& device : impl::enumerate_devices()) {
    // A device that cannot have a context or its queues must not cost the user the others, nor the effect
    // itself. It is not asked again: what a driver refuses at start it refuses for every frame.
    try {
      add_pool(device.get());
      devices_.push_back(std::move(device));
    } catch (const std::exception& error) {
      log_message("gpu_device_cache: leaves out %s: %s", device->name().c_str(), error.what());
    }
  }
}

gpu_device_cache::~gpu_device_cache() {
  std::vector<CommandQueue> queues;
  for (const Slot& slot : slots_) queues.push_back(slot.queue);
  // First the caches, as some of what they keep comes back to the scratch pool.
  impl::forget_queue_filed(queues);
  impl::forget_scratch(queues);
  // Nothing that waits for the queues may outlive them.
  impl::finish_releases();
}

std::vector<DeviceHandle> gpu_device_cache::get_device_list(int type_mask) const {
  std::vector<DeviceHandle> list;
  for (const auto& device : devices_) {
    if ((device->type() & type_mask) != 0) list.push_back(device.get());
  }
  return list;
}

DeviceHandle gpu_device_cache::get_device(DeviceId id) const {
  for (const auto& device : devices_) {
    if (device->id() == id) return device.get();
  }
  return nullptr;
}

DeviceHandle gpu_device_cache::get_default_device() const {
  const std::lock_guard lock(mutex_);
  std::vector<DeviceHandle> pooled;
  for (std::size_t i = 0; i < slots_.size(); i += impl::QueuePool::queue_count)
    pooled.push_back(slots_[i].device);
  return pooled.empty() ? nullptr : impl::choose_default_device(pooled);
}

CommandQueue gpu_device_cache::get_command_queue(DeviceId id) {
  const DeviceHandle device = get_device(id);
  if (device == nullptr) return nullptr;

  const std::lock_guard lock(mutex_);
  std::size_t free = 0;
  while (free < slots_.size() && (slots_[free].device != device || slots_[free].in_use)) ++free;
  if (free == slots_.size()) add_pool(device);
  slots_[free].in_use = true;
  return slots_[free].queue;
}

CommandQueue gpu_device_cache::get_default_command_queue() {
  return get_command_queue(get_device_id(get_default_device()));
}

bool gpu_device_cache::return_command_queue(CommandQueue queue) {
  const std::lock_guard lock(mutex_);
  for (Slot& slot : slots_) {
    if (slot.queue != queue) continue;
    slot.in_use = false;
    return true;
  }
  return false;
}

void gpu_device_cache::add_pool(DeviceHandle device) {
  slots_.reserve(slots_.size() + impl::QueuePool::queue_count);
  const impl::QueuePool& pool = *pools_.emplace_back(device->make_pool());
  for (std::size_t i = 0; i < impl::QueuePool::queue_count; ++i)
    slots_.push_back({device, pool.queue(i), false});
}

QueueLease::QueueLease(DeviceHandle device)
    : queue_(gpu_device_cache::instance().get_command_queue(get_device_id(device))) {}

QueueLease::~QueueLease() {
  if (queue_ == nullptr) return;
  // A frame that failed half way has left work behind, which must not outlive the module.
  backend::wait_for(queue_);
  gpu_device_cache::instance().return_command_queue(queue_);
}

}  // namespace vantorel
