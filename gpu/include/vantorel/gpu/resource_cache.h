#pragma once

#include <algorithm>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"

namespace vantorel {

/// Which queues may use what a cache keeps.
enum class Filing {
  /// Only the queue that it was made on. What the cache keeps for a queue goes when the queue stops, as the
  /// scratch pool tells it (`ScratchPool::idle_time`), and when the host purges: no queue may ever come
  /// again, as a host may destroy the one that it lent, and it is cheap to make again.
  by_queue,
  /// Every queue of the context that it was made in: for what is dear to make, and done on the device once it
  /// is made, so that the other queues need not wait for it. What the cache keeps for a context goes when the
  /// host destroys the context.
  by_context,
};

namespace impl {

/// A cache that files by queue, as the scratch pool sees it.
class QueueFiled {
 public:
  /// Moves into `taken` what was made for these queues, to be destroyed with no lock held.
  virtual void take(const std::vector<CommandQueue>& queues,
                    std::vector<std::shared_ptr<const void>>& taken) = 0;
  /// Moves everything into `taken`.
  virtual void take_all(std::vector<std::shared_ptr<const void>>& taken) = 0;

 protected:
  QueueFiled() = default;
  ~QueueFiled() = default;
};

void enrol(QueueFiled& cache);
void withdraw(QueueFiled& cache) noexcept;

/// Lets go of what the caches that file by queue keep for these queues.
void forget_queue_filed(const std::vector<CommandQueue>& queues) noexcept;
/// Lets go of all that they keep; what is in use stays with its holders.
void clear_queue_filed() noexcept;

}  // namespace impl

/// Keeps the few device resources that were used last, each for the queue or context and the request that
/// it was made for. Any thread may use it. Whoever holds a resource can go on using it after the cache has
/// dropped it.
template <class Request, class Resource>
class ResourceCache : private impl::QueueFiled {
 public:
  using Pointer = std::shared_ptr<Resource>;

  explicit ResourceCache(std::size_t capacity, Filing filing = Filing::by_queue)
      : capacity_(capacity), filing_(filing) {
    // Statics are destroyed in reverse order, and the resources must go before their devices.
    gpu_device_cache::instance();
    if (filing_ == Filing::by_queue) impl::enrol(*this);
  }
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;
  ~ResourceCache() {
    if (filing_ == Filing::by_queue) impl::withdraw(*this);
  }

  /// On a miss it calls `make` with no lock held, so that a slow one costs only the requests that wait for
  /// its resource: another request for the same resource waits and shares the result, an empty one or the
  /// exception included, while requests for others go on. `make` must not be called from a
  /// `Function::Binder`. An empty result is not kept.
  template <class Make>
  Pointer get(CommandQueue queue, const Request& request, Make make) {
    const backend::QueueKey key = backend::key_of(queue);
    std::optional<std::promise<Pointer>> made;  // Only for a miss that this thread makes.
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
        made.emplace();
        making_.push_front({key, request, made->get_future().share()});
        generation = generation_;
      }
    }
    if (!made) return made_elsewhere.get();

    Pointer resource;
    try {
      resource = make();
    } catch (...) {
      finish(key, request, nullptr, generation);
      made->set_exception(std::current_exception());
      throw;
    }
    finish(key, request, resource, generation);
    made->set_value(resource);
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
  bool is_for(const Filed& filed, const backend::QueueKey& key, const Request& request) const {
    const bool same_place =
        filing_ == Filing::by_queue ? filed.queue == key : filed.queue.context == key.context;
    return same_place && filed.request == request;
  }

  /// Keeps what was made, unless the cache was cleared meanwhile, and drops what that pushes out and what was
  /// made in contexts that are gone.
  void finish(const backend::QueueKey& key, const Request& request, const Pointer& resource,
              std::uint64_t generation) noexcept {
    const std::vector<std::uint64_t> gone = resource ? gone_contexts() : std::vector<std::uint64_t>{};
    std::list<Entry> evicted;  // Outlives the lock, as a release may wait for its queue.
    const std::lock_guard lock(mutex_);
    making_.remove_if([&](const Making& making) { return is_for(making, key, request); });
    if (!resource || generation != generation_) return;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      const auto next = std::next(entry);
      if (std::ranges::find(gone, entry->queue.context) != gone.end())
        evicted.splice(evicted.end(), entries_, entry);
      entry = next;
    }
    try {
      entries_.push_front({key, request, resource});
    } catch (...) {
      return;  // Without room to keep it, it is made again at the next request.
    }
    while (entries_.size() > capacity_) evicted.splice(evicted.begin(), entries_, std::prev(entries_.end()));
  }

  /// Those of the entries that its host has destroyed, which no queue can use again. Only a cache that files
  /// by context asks: by queue, they go once their queues have stopped.
  std::vector<std::uint64_t> gone_contexts() noexcept {
    std::vector<std::uint64_t> contexts;
    if (filing_ != Filing::by_context) return contexts;
    try {
      {
        const std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_) {
          if (std::ranges::find(contexts, entry.queue.context) == contexts.end())
            contexts.push_back(entry.queue.context);
        }
      }
      // Asked with the lock released, as the back end takes locks of its own.
      std::erase_if(contexts, [](std::uint64_t context) { return !backend::is_gone(context); });
    } catch (...) {
      contexts.clear();  // They are asked again at the next miss.
    }
    return contexts;
  }

  void take(const std::vector<CommandQueue>& queues,
            std::vector<std::shared_ptr<const void>>& taken) override {
    const std::lock_guard lock(mutex_);
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      if (std::ranges::find(queues, entry->queue.queue) == queues.end()) {
        ++entry;
        continue;
      }
      taken.push_back(std::move(entry->resource));
      entry = entries_.erase(entry);
    }
  }

  void take_all(std::vector<std::shared_ptr<const void>>& taken) override {
    const std::lock_guard lock(mutex_);
    for (Entry& entry : entries_) taken.push_back(std::move(entry.resource));
    entries_.clear();
    ++generation_;
  }

  std::size_t capacity_;
  Filing filing_;
  std::mutex mutex_;
  std::list<Entry> entries_;  ///< The most recently used comes first.
  std::list<Making> making_;
  std::uint64_t generation_ = 0;  ///< Counts the clears.
};

}  // namespace vantorel
