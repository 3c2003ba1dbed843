#pragma once

#include <span>

#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/function.h"

// What a back end defines for the device-neutral layer, besides "vantorel/gpu/backend.h". Exactly one back
// end is linked. Everything here reports failure with `std::runtime_error`.
namespace vantorel::impl {

/// One context of a device, with its command queues.
class QueuePool {
 public:
  static constexpr std::size_t queue_count = 16;

  virtual ~QueuePool() = default;
  virtual CommandQueue queue(std::size_t index) const = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual DeviceId id() const = 0;
  virtual std::string name() const = 0;
  /// One bit of `device_type`.
  virtual int type() const = 0;
  virtual std::unique_ptr<QueuePool> make_pool() const = 0;
};

/// Empty on a machine without a driver.
std::vector<std::unique_ptr<Device>> enumerate_devices();

/// Chooses among the devices of all pools, oldest pool first; there is at least one.
DeviceHandle choose_default_device(std::span<const DeviceHandle> devices);

/// A kernel that is ready to launch on one queue.
class Function {
 public:
  virtual ~Function() = default;
  virtual void execute(const vantorel::Function::Binder& binder, bool wait) = 0;
  virtual std::size_t get_max_block_size() const = 0;
  virtual CommandEncoder::ComputeSize compute_launch_size(const CommandEncoder::Size& size) const = 0;
};

std::unique_ptr<Function> make_function(const LaunchContext& context, const std::string& kernel_name);

CommandEncoder::Size max_texture_size(CommandQueue queue, TextureDesc::Type type);

/// Host data may be released as soon as these return.
Texture make_texture(CommandQueue queue, const TextureDesc& desc, const void* from_memory,
                     bool is_device_buffer);
Memory make_memory(CommandQueue queue, const void* host_data, std::size_t length, int mem_flags);

Memory wrap_memory(CommandQueue queue, void* device_memory);

/// The failure of a buffer allocation, an empty one included.
std::runtime_error allocation_error(std::size_t length);

/// Lets go of the scratch objects that no one holds, for an allocation that failed, and waits until they and
/// whatever else was let go of are destroyed. False when nothing was.
bool give_back_spare_memory() noexcept;

/// Calls `make`, and once more if it throws a `Shortage` and device memory, which may be what the device
/// lacks, could be given back.
template <class Shortage, class Make>
auto make_with_spare_memory(Make make) {
  try {
    return make();
  } catch (const Shortage&) {
    if (!give_back_spare_memory()) throw;
    return make();
  }
}
/// Waits until the objects that have been let go of are destroyed, where the back end or its driver puts
/// that off. False when none was waiting.
bool finish_releases() noexcept;
/// Lets go of the scratch objects of queues that are about to be destroyed.
void forget_scratch(const std::vector<CommandQueue>& queues) noexcept;

}  // namespace vantorel::impl
