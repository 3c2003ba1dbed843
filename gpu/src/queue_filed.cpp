#include <algorithm>
#include <array>
#include <atomic>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "vantorel/gpu/resource_cache.h"

namespace vantorel::impl {
namespace {

/// A lock that needs no code to make or destroy it, unlike a mutex on every system.
class FlagLock {
 public:
  void lock() noexcept {
    while (flag_.test_and_set(std::memory_order_acquire)) flag_.wait(true, std::memory_order_relaxed);
  }
  void unlock() noexcept {
    flag_.clear(std::memory_order_release);
    flag_.notify_one();
  }

 private:
  std::atomic_flag flag_;
};

/// The caches that file by queue, while they exist. The caches are statics of a few stages and tables, and a
/// test's own.
struct Enrolled {
  static constexpr std::size_t most_caches = 64;

  FlagLock mutex;
  std::array<QueueFiled*, most_caches> caches{};
  std::size_t count = 0;

  std::span<QueueFiled*> all() { return std::span(caches).first(count); }

  /// Destroys what `take` moves out of the caches, once no lock is held.
  template <class Take>
  void let_go(Take take) noexcept {
    std::vector<std::shared_ptr<const void>> taken;
    try {
      const std::lock_guard lock(mutex);
      for (QueueFiled* cache : all()) take(*cache, taken);
    } catch (...) {
      // What could not be let go of now is let go of when its queue stops again, or at the next purge.
    }
  }
};

// Initialised before any code runs and never destroyed, as the device cache, which may come before every
// cache, asks it at its end; it holds nothing that outlives the module.
static_assert(std::is_trivially_destructible_v<Enrolled>);
constinit Enrolled enrolled;

}  // namespace

void enrol(QueueFiled& cache) {
  const std::lock_guard lock(enrolled.mutex);
  if (enrolled.count == Enrolled::most_caches) throw std::length_error("Too many caches that file by queue");
  enrolled.caches[enrolled.count++] = &cache;
}

void withdraw(QueueFiled& cache) noexcept {
  const std::lock_guard lock(enrolled.mutex);
  const std::span<QueueFiled*> all = enrolled.all();
  const auto end = std::remove(all.begin(), all.end(), &cache);
  enrolled.count = static_cast<std::size_t>(end - all.begin());
}

void forget_queue_filed(const std::vector<CommandQueue>& queues) noexcept {
  enrolled.let_go([&](QueueFiled& cache, auto& taken) { cache.take(queues, taken); });
}

void clear_queue_filed() noexcept {
  enrolled.let_go([](QueueFiled& cache, auto& taken) { cache.take_all(taken); });
}

}  // namespace vantorel::impl
