#pragma once

#include <algorithm>
#include <future>
#include <list>
#include <mutex>
#include <vector>

#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"

namespace vantorel {

/// Keeps the few device resources that were used last, each for the queue and the request that it was made
/// for. Any thread may use it. Whoever holds a resource can go on using it after the cache has dropped it.
template <class Request, class Resource>
class ResourceCache {
 public:
  using Pointer = std::shared_ptr<Resource>;

  explicit ResourceCache(std::size_t capacity) : capacity_(capacity) {
    // Statics are destroyed in reverse order, and the resources must go before their devices.
    gpu_device_cache::instance();
  }

  /// On a miss it calls `make` with no lock held, so that a slow one costs only the requests that wait for
  /// its resource: another request for the same resource waits and shares the result, an empty one or the
  /// exception included, while requests for others go on. `make` must not be called from a
  /// `Function::Binder`. An empty result is not kept.
  template <class Make>
  Pointer get(CommandQueue queue, const Request& request, Make make) {
    const backend::QueueKey key = backend::key_of(queue);
    std::promise<Pointer> made;
    std::shared_future<Pointer> made_elsewhere;
    std::uint64_t generation = 0;
    {
      const std::lock_guard lock(mutex_);
      const auto found =
          std::ranges::find_if(entries_, [&](const Entry& entry) { return is_for(entry, key, request); });
      if (found != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, found);
        return found->resource;
      }
      const auto making =
          std::ranges::find_if(making_, [&](const Making& other) { return is_for(other, key, request); });
      if (making != making_.end()) {
        made_elsewhere = making->result;
      } else {
        making_.push_front({key, request, made.get_future().share()});
        generation = generation_;
      }
    }
    if (made_elsewhere.valid()) return made_elsewhere.get();

    Pointer resource;
    try {
      resource = make();
    } catch (...) {
      finish(key, request, nullptr, generation);
      made.set_exception(std::current_exception());
      throw;
    }
    finish(key, request, resource, generation);
    made.set_value(resource);
    return resource;
  }

  void clear() {
    std::list<Entry> dropped;
    {
      const std::lock_guard lock(mutex_);
      dropped.swap(entries_);
      // What is being made now may be made of what this is cleared for, and is not kept either.
      ++generation_;
    }
    // Destroyed with no lock held, as a release may wait for its queue.
  }

  /// Drops what was made for these queues, which are about to be destroyed.
  void forget(const std::vector<CommandQueue>& queues) {
    std::list<Entry> forgotten;  // Outlives the lock, as a release may wait for its queue.
    const std::lock_guard lock(mutex_);
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      const auto next = std::next(entry);
      if (std::find(queues.begin(), queues.end(), entry->queue.queue) != queues.end())
        forgotten.splice(forgotten.end(), entries_, entry);
      entry = next;
    }
  }

 private:
  struct Entry {
    backend::QueueKey queue;
    Request request;
    Pointer resource;
  };

  /// A miss that a thread is making, which other requests for it wait for.
  struct Making {
    backend::QueueKey queue;
    Request request;
    std::shared_future<Pointer> result;
  };

  template <class Filed>
  static bool is_for(const Filed& filed, const backend::QueueKey& key, const Request& request) {
    return filed.queue == key && filed.request == request;
  }

  /// Keeps what was made, unless the cache was cleared meanwhile, and drops what that pushes out.
  void finish(const backend::QueueKey& key, const Request& request, const Pointer& resource,
              std::uint64_t generation) noexcept {
    std::list<Entry> evicted;  // Outlives the lock, as a release may wait for its queue.
    const std::lock_guard lock(mutex_);
    making_.remove_if([&](const Making& making) { return is_for(making, key, request); });
    if (!resource || generation != generation_) return;
    try {
      entries_.push_front({key, request, resource});
    } catch (...) {
      return;  // Without room to keep it, it is made again at the next request.
    }
    while (entries_.size() > capacity_) evicted.splice(evicted.begin(), entries_, std::prev(entries_.end()));
  }

  std::size_t capacity_;
  std::mutex mutex_;
  std::list<Entry> entries_;  ///< The most recently used comes first.
  std::list<Making> making_;
  std::uint64_t generation_ = 0;  ///< Counts the clears.
};

}  // namespace vantorel
