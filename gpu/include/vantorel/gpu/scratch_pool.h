#pragma once

#include <cstdint>
#include <memory>

#include "vantorel/gpu/memory.h"

namespace vantorel {

/// The textures and buffers that stages make for their own use, kept for each queue between frames, so that a
/// steady frame makes and frees none. Any thread may use it.
///
/// What it hands out goes back when its last holder lets go, while the queue may still be running work that
/// uses it. That is safe because it is handed out again only on the same queue, which runs in order, and
/// because releasing a device object never takes it from queued work.
class ScratchPool {
 public:
  /// An object that no frame has asked for in this many frames is let go.
  static constexpr std::uint64_t idle_frames = 8;

  static ScratchPool& instance();

  ScratchPool();
  ScratchPool(const ScratchPool&) = delete;
  ScratchPool& operator=(const ScratchPool&) = delete;
  ~ScratchPool();

  /// Holds whatever its last user left. Throws as `TextureHolder::Make` does.
  Texture texture(CommandQueue queue, const TextureDesc& desc);
  /// Holds whatever its last user left. Throws as `MemoryHolder::Make` does.
  Memory memory(CommandQueue queue, std::size_t length, int mem_flags = TextureDesc::device_only);

  /// Marks the end of a frame, and lets go of what has been idle too long.
  void end_frame();
  /// Lets go of everything idle. False when nothing was.
  bool release_idle();
  /// Lets go of everything idle on these queues, which are about to be destroyed.
  void forget(const std::vector<CommandQueue>& queues);

  /// The objects that are waiting to be handed out again.
  std::size_t idle_count() const;

  /// Shared with what is lent out, which may outlive the pool.
  struct Store;

 private:
  std::shared_ptr<Store> store_;
};

}  // namespace vantorel
