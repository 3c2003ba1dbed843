#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "vantorel/gpu/memory.h"

namespace vantorel {

/// The textures and buffers that stages make for their own use, kept for each queue between frames, so that a
/// steady frame makes and frees none. Any thread may use it.
///
/// What it hands out goes back when its last holder lets go, while the queue may still be running work that
/// uses it. That is safe because it is handed out again only on the same queue, which runs in order, and
/// because releasing a device object never takes it from queued work.
///
/// Idle objects are let go of when their queue's own frames have not asked for them for a while, and when
/// their queue has asked for nothing for a while. So the idle bytes are never more than what the last frames
/// of the queues that still render have asked for, and a steady frame finds all that it asks for.
class ScratchPool {
 public:
  using Clock = std::chrono::steady_clock;

  /// An object that none of its queue's last frames has asked for is let go.
  static constexpr std::uint64_t idle_frames = 8;
  /// A queue that has asked for nothing for this long, and holds nothing that it was lent, keeps nothing
  /// idle: its host thread has stopped. What the pool lends should therefore last no longer than a frame.
  static constexpr Clock::duration idle_time = std::chrono::seconds(2);

  static ScratchPool& instance();

  /// The clock is the steady one but in tests.
  explicit ScratchPool(std::function<Clock::time_point()> clock = Clock::now);
  ScratchPool(const ScratchPool&) = delete;
  ScratchPool& operator=(const ScratchPool&) = delete;
  ~ScratchPool();

  /// Holds whatever its last user left. Throws as `TextureHolder::Make` does.
  Texture texture(CommandQueue queue, const TextureDesc& desc);
  /// For a cache of the queue's own resources that files it by queue (a `ResourceCache` that does), which
  /// lets go of it when the queue stops. So it does not count as lent: it is not scratch, and it keeps its
  /// queue no more awake than the cache's other resources do. Back here, it is idle scratch. Throws as
  /// `TextureHolder::Make` does.
  Texture texture_for_cache(CommandQueue queue, const TextureDesc& desc);
  /// Holds whatever its last user left. Throws as `MemoryHolder::Make` does.
  Memory memory(CommandQueue queue, std::size_t length, int mem_flags = TextureDesc::device_only);

  /// Marks the end of a frame on the queue, and lets go of what has been idle too long, and of what the
  /// caches that file by queue keep for the queues that have stopped.
  void end_frame(CommandQueue queue);
  /// Lets go of what has been idle too long, as any action of the plug-in may.
  void release_stale();
  /// Lets go of everything idle. False when nothing was.
  bool release_idle();
  /// Lets go of everything idle on these queues, which are about to be destroyed.
  void forget(const std::vector<CommandQueue>& queues);

  /// `release_stale` on the process-wide pool, if there is one yet.
  static void release_stale_everywhere() noexcept;
  /// Lets go of everything idle in the process-wide pool, if there is one yet, and of what the caches that
  /// file by queue keep, and returns once it is destroyed: for a host that wants its memory back, or when
  /// nothing renders any more.
  static void give_back_idle() noexcept;

  /// The objects that are waiting to be handed out again.
  std::size_t idle_count() const;
  /// Their bytes.
  std::size_t idle_bytes() const;

  /// Shared with what is lent out, which may outlive the pool.
  struct Store;

 private:
  std::shared_ptr<Store> store_;
};

}  // namespace vantorel
