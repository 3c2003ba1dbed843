#pragma once

#include "vantorel/gpu/texture.h"

namespace vantorel {

class MemoryHolder;
using Memory = std::shared_ptr<MemoryHolder>;

/// A linear buffer on a device. Releasing one that queued work still uses is safe.
/// The factories throw `std::runtime_error`.
class MemoryHolder {
 public:
  /// Allocates a buffer, filled from `host_data` when there is any. The flags are `TextureDesc::MemFlags`.
  static Memory Make(CommandQueue queue, const void* host_data, std::size_t length,
                     int mem_flags = TextureDesc::read_write);
  static Memory Make(CommandQueue queue, std::size_t length) { return Make(queue, nullptr, length); }
  /// Wraps device memory that stays its owner's.
  static Memory Make(CommandQueue queue, void* device_memory);

  MemoryHolder(const MemoryHolder&) = delete;
  MemoryHolder& operator=(const MemoryHolder&) = delete;
  virtual ~MemoryHolder() = default;

  virtual std::size_t get_length() const = 0;
  /// The back end's own buffer object or device address.
  virtual void* get_pointer() const = 0;

  /// Queues a copy of host bytes into the start of the buffer. The bytes may be released as soon as it
  /// returns. Throws `std::runtime_error`.
  void write(const void* bytes, std::size_t length) { write(bytes, length, /*is_held=*/false); }
  /// The same from bytes that the caller holds as they are until it has waited for the queue, which spares
  /// a copy of them.
  void write_held(const void* bytes, std::size_t length) { write(bytes, length, /*is_held=*/true); }

  /// Waits for the queue and copies the whole buffer to the host.
  Error get_bytes(void* buffer, std::size_t length) const;
  Error get_bytes(std::vector<std::uint8_t>& bytes) const;

 protected:
  MemoryHolder() = default;

 private:
  virtual Error download(void* buffer) const = 0;
  void write(const void* bytes, std::size_t length, bool is_held);
  virtual void upload(const void* bytes, std::size_t length, bool is_held) = 0;
};

}  // namespace vantorel
