#pragma once

#include <algorithm>
#include <list>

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

  /// On a miss it calls `make` under the cache's lock, so it must not be called from a `Function::Binder`.
  /// An empty result is not kept.
  template <class Make>
  Pointer get(CommandQueue queue, const Request& request, Make make) {
    const backend::QueueKey key = backend::key_of(queue);
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      return entry.queue == key && entry.request == request;
    });
    if (found != entries_.end()) {
      entries_.splice(entries_.begin(), entries_, found);
      return found->resource;
    }

    Pointer resource = make();
    if (resource) entries_.push_front({key, request, resource});
    if (entries_.size() > capacity_) entries_.pop_back();
    return resource;
  }

  void clear() {
    std::list<Entry> dropped;
    {
      const std::lock_guard lock(mutex_);
      dropped.swap(entries_);
    }
    // Destroyed with no lock held, as a release may wait for its queue.
  }

  /// Drops what was made for these queues, which are about to be destroyed.
  void forget(const std::vector<CommandQueue>& queues) {
    std::list<Entry> forgotten;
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

  std::size_t capacity_;
  std::mutex mutex_;
  std::list<Entry> entries_;  ///< The most recently used comes first.
};

}  // namespace vantorel
