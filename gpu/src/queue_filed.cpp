#include <algorithm>

#include "vantorel/gpu/resource_cache.h"

namespace vantorel::impl {
namespace {

/// The caches that file by queue, while they exist.
struct Enrolled {
  std::mutex mutex;
  std::vector<QueueFiled*> caches;

  /// Destroys what `take` moves out of the caches, once no lock is held.
  template <class Take>
  void let_go(Take take) noexcept {
    std::vector<std::shared_ptr<const void>> taken;
    try {
      const std::lock_guard lock(mutex);
      for (QueueFiled* cache : caches) take(*cache, taken);
    } catch (...) {
      // What could not be let go of now is let go of when its queue stops again, or at the next purge.
    }
  }
};

// Never destroyed, as the device cache, which may come before every cache, asks it at its end.
Enrolled& enrolled() {
  static Enrolled* const made = new Enrolled;
  return *made;
}

}  // namespace

void enrol(QueueFiled& cache) {
  Enrolled& all = enrolled();
  const std::lock_guard lock(all.mutex);
  all.caches.push_back(&cache);
}

void withdraw(QueueFiled& cache) noexcept {
  Enrolled& all = enrolled();
  const std::lock_guard lock(all.mutex);
  std::erase(all.caches, &cache);
}

void forget_queue_filed(const std::vector<CommandQueue>& queues) noexcept {
  enrolled().let_go([&](QueueFiled& cache, auto& taken) { cache.take(queues, taken); });
}

void clear_queue_filed() noexcept {
  enrolled().let_go([](QueueFiled& cache, auto& taken) { cache.take_all(taken); });
}

}  // namespace vantorel::impl
