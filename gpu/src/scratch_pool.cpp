#include "vantorel/gpu/scratch_pool.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "backend_interface.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/resource_cache.h"

namespace vantorel {
namespace {

using Clock = ScratchPool::Clock;

/// What a buffer is asked for by.
struct BufferDesc {
  std::size_t length;
  int mem_flags;
  bool operator==(const BufferDesc&) const = default;
};

template <class Object, class Desc>
struct Idle {
  std::shared_ptr<Object> object;
  Desc desc;
  std::size_t bytes;
  std::uint64_t last_frame;  ///< Of its queue.
};

/// What one queue keeps, with what tells how much it needs.
struct Shelf {
  std::vector<Idle<TextureHolder, TextureDesc>> textures;
  std::vector<Idle<MemoryHolder, BufferDesc>> buffers;
  std::uint64_t frames = 0;
  Clock::time_point last_asked;  ///< Or gave back, or ended a frame: all that a working queue does.
  std::size_t lent_bytes = 0;

  bool is_idle() const { return textures.empty() && buffers.empty() && lent_bytes == 0; }
  /// Whether its host thread has stopped. A frame that still holds what it asked for has not, however long
  /// its device work takes after its last request.
  bool is_quiet(Clock::time_point now) const {
    return lent_bytes == 0 && now - last_asked >= ScratchPool::idle_time;
  }
};

/// Objects that are let go of, to be destroyed once no lock is held.
struct Victims {
  std::vector<Texture> textures;
  std::vector<Memory> buffers;
  std::vector<CommandQueue> quiet_queues;  ///< Those that have asked for nothing for a while.

  /// Takes the idle objects that `is_old` picks.
  template <class IsOld>
  void take(Shelf& shelf, IsOld is_old) {
    const auto move_old = [&](auto& from, auto& to) {
      const auto old =
          std::stable_partition(from.begin(), from.end(), [&](const auto& idle) { return !is_old(idle); });
      for (auto i = old; i != from.end(); ++i) to.push_back(std::move(i->object));
      from.erase(old, from.end());
    };
    move_old(shelf.textures, textures);
    move_old(shelf.buffers, buffers);
  }

  bool empty() const { return textures.empty() && buffers.empty(); }
};

}  // namespace

struct ScratchPool::Store {
  explicit Store(std::function<Clock::time_point()> now) : clock(std::move(now)) {}

  std::function<Clock::time_point()> clock;
  mutable std::mutex mutex;
  std::map<backend::QueueKey, Shelf> shelves;

  /// Takes an idle object of that description, or gives an empty pointer, and counts it as lent either way.
  template <class Object, class Desc>
  std::shared_ptr<Object> take(const backend::QueueKey& key, const Desc& desc,
                               std::vector<Idle<Object, Desc>> Shelf::*kind) {
    const Clock::time_point now = clock();
    const std::lock_guard lock(mutex);
    Shelf& shelf = shelves[key];
    shelf.last_asked = now;
    auto& idle = shelf.*kind;
    const auto found =
        std::find_if(idle.begin(), idle.end(), [&](const auto& entry) { return entry.desc == desc; });
    if (found == idle.end()) return nullptr;
    std::shared_ptr<Object> object = std::move(found->object);
    idle.erase(found);
    return object;
  }

  void lend(const backend::QueueKey& key, std::size_t bytes) noexcept {
    const std::lock_guard lock(mutex);
    const auto shelf = shelves.find(key);
    if (shelf == shelves.end()) return;
    shelf->second.lent_bytes += bytes;
  }

  /// What a cache kept was not counted as lent, and its cache giving it back is no work of its queue.
  template <class Object, class Desc>
  void give_back(const backend::QueueKey& key, std::shared_ptr<Object> object, const Desc& desc,
                 std::size_t bytes, bool counted, std::vector<Idle<Object, Desc>> Shelf::*kind) noexcept {
    try {
      const Clock::time_point now = clock();
      const std::lock_guard lock(mutex);
      Shelf& shelf = shelves[key];
      if (counted) {
        shelf.last_asked = now;
        shelf.lent_bytes -= std::min(shelf.lent_bytes, bytes);
      }
      (shelf.*kind).push_back({std::move(object), desc, bytes, shelf.frames});
    } catch (...) {
      // Without room to keep it, the object is simply destroyed.
    }
  }

  void end_frame(const backend::QueueKey& key) {
    const Clock::time_point now = clock();
    const std::lock_guard lock(mutex);
    Shelf& shelf = shelves[key];
    ++shelf.frames;
    shelf.last_asked = now;
  }

  /// Takes what the rules above pick. Together they bound the idle bytes by what the last frames of the
  /// queues that still render have asked for.
  Victims take_stale() {
    Victims victims;
    const Clock::time_point now = clock();
    const std::lock_guard lock(mutex);
    for (auto shelf = shelves.begin(); shelf != shelves.end();) {
      Shelf& kept = shelf->second;
      const bool is_quiet = kept.is_quiet(now);
      if (is_quiet) victims.quiet_queues.push_back(shelf->first.queue);
      victims.take(kept,
                   [&](const auto& idle) { return is_quiet || idle.last_frame + idle_frames < kept.frames; });
      shelf = is_quiet && kept.is_idle() ? shelves.erase(shelf) : std::next(shelf);
    }
    return victims;
  }

  /// Takes every idle object of the shelves whose key it accepts.
  template <class Picks>
  Victims take_idle(Picks picks) {
    Victims victims;
    const std::lock_guard lock(mutex);
    for (auto shelf = shelves.begin(); shelf != shelves.end();) {
      if (picks(shelf->first)) victims.take(shelf->second, [](const auto&) { return true; });
      shelf = shelf->second.is_idle() ? shelves.erase(shelf) : std::next(shelf);
    }
    return victims;
  }
};

namespace {

/// Lends `object` out, counted as lent unless a cache keeps it. Its last holder gives it back to the store,
/// or destroys it once the store is gone.
template <class Object, class Desc>
std::shared_ptr<Object> lend(const std::shared_ptr<ScratchPool::Store>& store, const backend::QueueKey& key,
                             std::shared_ptr<Object> object, const Desc& desc, bool counted,
                             std::vector<Idle<Object, Desc>> Shelf::*kind) {
  Object* const raw = object.get();
  const std::size_t bytes = object->get_length();
  if (counted) store->lend(key, bytes);
  return std::shared_ptr<Object>(raw, [home = std::weak_ptr(store), key, desc, bytes, counted, kind,
                                       owner = std::move(object)](Object*) mutable {
    if (const auto alive = home.lock()) alive->give_back(key, std::move(owner), desc, bytes, counted, kind);
    owner.reset();
  });
}

constexpr bool counted = true;

/// An idle texture of the queue's, or a new one, lent out.
Texture lend_texture(const std::shared_ptr<ScratchPool::Store>& store, CommandQueue queue,
                     const TextureDesc& desc, bool is_counted) {
  const backend::QueueKey key = backend::key_of(queue);
  Texture texture = store->take(key, desc, &Shelf::textures);
  if (!texture) texture = TextureHolder::Make(queue, desc);
  texture->set_label(desc.label);
  return lend(store, key, std::move(texture), desc, is_counted, &Shelf::textures);
}

}  // namespace

/// The process-wide pool while it exists, for what may run before it is made or after it is gone.
std::atomic<ScratchPool*> live_pool = nullptr;

ScratchPool& ScratchPool::instance() {
  static ScratchPool pool;
  return pool;
}

ScratchPool::ScratchPool(std::function<Clock::time_point()> clock)
    : store_(std::make_shared<Store>(std::move(clock))) {
  // Statics are destroyed in reverse order, and the objects must go before their devices.
  gpu_device_cache::instance();
  ScratchPool* none = nullptr;
  live_pool.compare_exchange_strong(none, this);
}

ScratchPool::~ScratchPool() {
  ScratchPool* self = this;
  live_pool.compare_exchange_strong(self, nullptr);
}

Texture ScratchPool::texture(CommandQueue queue, const TextureDesc& desc) {
  return lend_texture(store_, queue, desc, counted);
}

Texture ScratchPool::texture_for_cache(CommandQueue queue, const TextureDesc& desc) {
  return lend_texture(store_, queue, desc, !counted);
}

Memory ScratchPool::memory(CommandQueue queue, std::size_t length, int mem_flags) {
  const backend::QueueKey key = backend::key_of(queue);
  const BufferDesc desc{length, mem_flags};
  Memory memory = store_->take(key, desc, &Shelf::buffers);
  if (!memory) memory = MemoryHolder::Make(queue, nullptr, length, mem_flags);
  return lend(store_, key, std::move(memory), desc, counted, &Shelf::buffers);
}

void ScratchPool::end_frame(CommandQueue queue) {
  store_->end_frame(backend::key_of(queue));
  release_stale();
}

void ScratchPool::release_stale() {
  // Destroyed here, with no lock held.
  const Victims victims = store_->take_stale();
  if (victims.quiet_queues.empty()) return;
  // A queue that has stopped keeps no tables either; they are made again if it renders again. Those that
  // came from here come back idle, and go too.
  impl::forget_queue_filed(victims.quiet_queues);
  forget(victims.quiet_queues);
}

bool ScratchPool::release_idle() {
  return !store_->take_idle([](const backend::QueueKey&) { return true; }).empty();
}

void ScratchPool::forget(const std::vector<CommandQueue>& queues) {
  const Victims victims = store_->take_idle(
      [&](const backend::QueueKey& key) { return std::ranges::find(queues, key.queue) != queues.end(); });
}

std::size_t ScratchPool::idle_count() const {
  const std::lock_guard lock(store_->mutex);
  std::size_t count = 0;
  for (const auto& [key, shelf] : store_->shelves) count += shelf.textures.size() + shelf.buffers.size();
  return count;
}

std::size_t ScratchPool::idle_bytes() const {
  const std::lock_guard lock(store_->mutex);
  std::size_t bytes = 0;
  for (const auto& [key, shelf] : store_->shelves) {
    for (const auto& idle : shelf.textures) bytes += idle.bytes;
    for (const auto& idle : shelf.buffers) bytes += idle.bytes;
  }
  return bytes;
}

void ScratchPool::release_stale_everywhere() noexcept {
  try {
    if (ScratchPool* const pool = live_pool.load()) pool->release_stale();
  } catch (...) {
    // What is not let go of now is let go of at a later frame.
  }
}

void ScratchPool::give_back_idle() noexcept {
  // First, as some of what they keep comes back here.
  impl::clear_queue_filed();
  try {
    if (ScratchPool* const pool = live_pool.load()) pool->release_idle();
  } catch (...) {
  }
  impl::finish_releases();
}

bool impl::give_back_spare_memory() noexcept {
  bool given = false;
  try {
    if (ScratchPool* const pool = live_pool.load()) given = pool->release_idle();
  } catch (...) {
    // A key that cannot be had for a queue leaves its objects where they are.
  }
  // Objects let go of earlier may still wait for a busy queue, and their memory is free once it is past them.
  return finish_releases() || given;
}

void impl::forget_scratch(const std::vector<CommandQueue>& queues) noexcept {
  try {
    if (ScratchPool* const pool = live_pool.load()) pool->forget(queues);
  } catch (...) {
  }
}

}  // namespace vantorel
