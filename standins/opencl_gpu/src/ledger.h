#pragma once

#include <atomic>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "vantorel/opencl_gpu/interface.h"

namespace vantorel::opencl_gpu {

/// The counts and the planned failures of the whole process.
class Ledger {
 public:
  static Ledger& instance();

  /// Counts a call, and gives the error that it is to fail with, or 0.
  int admit(std::string_view function, std::string_view subject = {});
  void count(long long VantorelGpuUsage::*counter);

  void created(const void* memory, long long bytes);
  void retained(const void* memory);
  void released(const void* memory);

  /// A marker queued on the queue.
  void marked(const void* event, const void* queue);
  /// The queue has been flushed, by a call of its own or by one that blocks on it.
  void flushed(const void* queue);
  /// The queue is to wait for these events.
  void awaits(const void* queue, const void* const* events, unsigned count);
  /// The host waits for these events, which flushes their queues.
  void host_awaits(const void* const* events, unsigned count);

  /// Makes the next call of the function wait in `admit` until `let_go`. False for one that is not watched.
  bool hold(std::string_view function);
  void wait_until_held(std::string_view function);
  /// With an empty name, lets go of all.
  void let_go(std::string_view function);

  bool plan(const VantorelGpuFailure& failure);
  void drop_plans();
  long long calls(std::string_view function);
  VantorelGpuUsage usage();
  void reset_counts();

  std::atomic<VantorelGpuDevices> devices = vantorel_gpu_usual;

 private:
  struct Plan {
    std::string function;
    std::string matching;
    int error;
    int to_pass;
    int to_fail;
  };
  struct Allocation {
    long long bytes;
    int references;
  };

  struct Hold {
    std::string function;
    unsigned long long serial;
    bool is_held = false;
  };

  Ledger();

  std::mutex mutex_;
  std::map<std::string_view, long long> calls_;
  std::vector<Plan> plans_;
  std::map<const void*, Allocation> allocations_;
  /// Each queue's flushes so far, and for each marker its queue and that queue's flushes when it was queued.
  std::map<const void*, long long> flushes_;
  std::map<const void*, std::pair<const void*, long long>> markers_;
  VantorelGpuUsage usage_{};
  std::list<Hold> holds_;
  unsigned long long last_hold_ = 0;
  std::condition_variable hold_changed_;
};

}  // namespace vantorel::opencl_gpu
