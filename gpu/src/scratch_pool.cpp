#include "vantorel/gpu/scratch_pool.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "backend_interface.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"

namespace vantorel {
namespace {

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
  std::uint64_t last_frame;
};

struct Shelf {
  std::vector<Idle<TextureHolder, TextureDesc>> textures;
  std::vector<Idle<MemoryHolder, BufferDesc>> buffers;

  bool empty() const { return textures.empty() && buffers.empty(); }
};

/// Objects that are let go of, to be destroyed once no lock is held.
struct Victims {
  std::vector<Texture> textures;
  std::vector<Memory> buffers;

  void take(Shelf& shelf, std::uint64_t idle_since) {
    const auto move_old = [idle_since](auto& from, auto& to) {
      const auto old = std::stable_partition(from.begin(), from.end(),
                                             [&](const auto& idle) { return idle.last_frame >= idle_since; });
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
  mutable std::mutex mutex;
  std::uint64_t frame = 0;
  std::map<backend::QueueKey, Shelf> shelves;

  /// Takes an idle object of that description, or gives an empty pointer.
  template <class Object, class Desc>
  std::shared_ptr<Object> take(const backend::QueueKey& key, const Desc& desc,
                               std::vector<Idle<Object, Desc>> Shelf::*kind) {
    const std::lock_guard lock(mutex);
    const auto shelf = shelves.find(key);
    if (shelf == shelves.end()) return nullptr;
    auto& idle = shelf->second.*kind;
    const auto found =
        std::find_if(idle.begin(), idle.end(), [&](const auto& entry) { return entry.desc == desc; });
    if (found == idle.end()) return nullptr;
    std::shared_ptr<Object> object = std::move(found->object);
    idle.erase(found);
    return object;
  }

  template <class Object, class Desc>
  void give_back(const backend::QueueKey& key, std::shared_ptr<Object> object, const Desc& desc,
                 std::vector<Idle<Object, Desc>> Shelf::*kind) noexcept {
    try {
      const std::lock_guard lock(mutex);
      (shelves[key].*kind).push_back({std::move(object), desc, frame});
    } catch (...) {
      // Without room to keep it, the object is simply destroyed.
    }
  }

  /// Takes what the predicate picks from every shelf whose key it accepts.
  template <class Picks>
  Victims take_idle(Picks picks, std::uint64_t idle_since) {
    Victims victims;
    const std::lock_guard lock(mutex);
    for (auto shelf = shelves.begin(); shelf != shelves.end();) {
      if (picks(shelf->first)) victims.take(shelf->second, idle_since);
      shelf = shelf->second.empty() ? shelves.erase(shelf) : std::next(shelf);
    }
    return victims;
  }
};

namespace {

constexpr std::uint64_t all_of_them = ~std::uint64_t{0};

/// Lends `object` out. Its last holder gives it back to the store, or destroys it once the store is gone.
template <class Object, class Desc>
std::shared_ptr<Object> lend(const std::shared_ptr<ScratchPool::Store>& store, const backend::QueueKey& key,
                             std::shared_ptr<Object> object, const Desc& desc,
                             std::vector<Idle<Object, Desc>> Shelf::*kind) {
  Object* const raw = object.get();
  return std::shared_ptr<Object>(
      raw, [home = std::weak_ptr(store), key, desc, kind, owner = std::move(object)](Object*) mutable {
        if (const auto alive = home.lock()) alive->give_back(key, std::move(owner), desc, kind);
        owner.reset();
      });
}

}  // namespace

/// The process-wide pool while it exists, for what may run before it is made or after it is gone.
std::atomic<ScratchPool*> live_pool = nullptr;

ScratchPool& ScratchPool::instance() {
  static ScratchPool pool;
  return pool;
}

ScratchPool::ScratchPool() : store_(std::make_shared<Store>()) {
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
  const backend::QueueKey key = backend::key_of(queue);
  Texture texture = store_->take(key, desc, &Shelf::textures);
  if (!texture) texture = TextureHolder::Make(queue, desc);
  texture->set_label(desc.label);
  return lend(store_, key, std::move(texture), desc, &Shelf::textures);
}

Memory ScratchPool::memory(CommandQueue queue, std::size_t length, int mem_flags) {
  const backend::QueueKey key = backend::key_of(queue);
  const BufferDesc desc{length, mem_flags};
  Memory memory = store_->take(key, desc, &Shelf::buffers);
  if (!memory) memory = MemoryHolder::Make(queue, nullptr, length, mem_flags);
  return lend(store_, key, std::move(memory), desc, &Shelf::buffers);
}

void ScratchPool::end_frame() {
  std::uint64_t idle_since = 0;
  {
    const std::lock_guard lock(store_->mutex);
    const std::uint64_t frame = ++store_->frame;
    if (frame <= idle_frames) return;
    idle_since = frame - idle_frames;
  }
  // Destroyed here, with no lock held.
  const Victims victims = store_->take_idle([](const backend::QueueKey&) { return true; }, idle_since);
}

bool ScratchPool::release_idle() {
  return !store_->take_idle([](const backend::QueueKey&) { return true; }, all_of_them).empty();
}

void ScratchPool::forget(const std::vector<CommandQueue>& queues) {
  const Victims victims = store_->take_idle(
      [&](const backend::QueueKey& key) { return std::ranges::find(queues, key.queue) != queues.end(); },
      all_of_them);
}

std::size_t ScratchPool::idle_count() const {
  const std::lock_guard lock(store_->mutex);
  std::size_t count = 0;
  for (const auto& [key, shelf] : store_->shelves) count += shelf.textures.size() + shelf.buffers.size();
  return count;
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
