#include "ledger.h"

#include <algorithm>
#include <span>

namespace vantorel::opencl_gpu {
namespace {

constexpr std::string_view watched_functions[] = {
    "clBuildProgram",
    "clCreateBuffer",
    "clCreateCommandQueue",
    "clCreateContext",
    "clCreateImage",
    "clCreateKernel",
    "clCreateProgramWithBinary",
    "clCreateProgramWithSource",
    "clEnqueueCopyBufferToImage",
    "clEnqueueCopyImage",
    "clEnqueueBarrierWithWaitList",
    "clEnqueueCopyImageToBuffer",
    "clEnqueueMarkerWithWaitList",
    "clEnqueueNDRangeKernel",
    "clEnqueueReadBuffer",
    "clEnqueueReadBufferRect",
    "clEnqueueReadImage",
    "clEnqueueWriteBuffer",
    "clEnqueueWriteBufferRect",
    "clEnqueueWriteImage",
    "clFinish",
    "clFlush",
    "clGetDeviceInfo",
    "clGetPlatformIDs",
    "clWaitForEvents",
};

}  // namespace

Ledger& Ledger::instance() {
  // Never destroyed, since other libraries release their OpenCL objects while the process exits.
  static Ledger& ledger = *new Ledger;
  return ledger;
}

Ledger::Ledger() {
  for (const std::string_view function : watched_functions) calls_[function] = 0;
}

int Ledger::admit(std::string_view function, std::string_view subject) {
  std::unique_lock lock(mutex_);
  if (const auto held = std::ranges::find_if(
          holds_, [&](const Hold& hold) { return !hold.is_held && hold.function == function; });
      held != holds_.end()) {
    held->is_held = true;
    const unsigned long long serial = held->serial;
    hold_changed_.notify_all();
    hold_changed_.wait(lock, [&] {
      return std::ranges::none_of(holds_, [&](const Hold& hold) { return hold.serial == serial; });
    });
  }
  ++calls_.at(function);
  for (Plan& plan : plans_) {
    if (plan.function != function || plan.to_fail == 0 ||
        subject.find(plan.matching) == std::string_view::npos)
      continue;
    if (plan.to_pass > 0) {
      --plan.to_pass;
      continue;
    }
    if (plan.to_fail > 0) --plan.to_fail;
    ++usage_.injected_failures;
    return plan.error;
  }
  return 0;
}

void Ledger::count(long long VantorelGpuUsage::*counter) {
  const std::lock_guard lock(mutex_);
  ++(usage_.*counter);
}

void Ledger::created(const void* memory, long long bytes) {
  const std::lock_guard lock(mutex_);
  allocations_[memory] = {bytes, 1};
  ++usage_.live_objects;
  usage_.live_bytes += bytes;
  usage_.peak_bytes = std::max(usage_.peak_bytes, usage_.live_bytes);
}

void Ledger::retained(const void* memory) {
  const std::lock_guard lock(mutex_);
  if (const auto found = allocations_.find(memory); found != allocations_.end()) ++found->second.references;
}

void Ledger::released(const void* memory) {
  const std::lock_guard lock(mutex_);
  const auto found = allocations_.find(memory);
  if (found == allocations_.end() || --found->second.references > 0) return;
  --usage_.live_objects;
  usage_.live_bytes -= found->second.bytes;
  allocations_.erase(found);
}

void Ledger::marked(const void* event, const void* queue) {
  const std::lock_guard lock(mutex_);
  // An event's handle may be another's once it is released, and then this entry is replaced.
  markers_[event] = {queue, flushes_[queue]};
}

void Ledger::flushed(const void* queue) {
  const std::lock_guard lock(mutex_);
  ++flushes_[queue];
}

void Ledger::awaits(const void* queue, const void* const* events, unsigned count) {
  const std::lock_guard lock(mutex_);
  for (const void* const event : std::span(events, count)) {
    const auto marker = markers_.find(event);
    if (marker == markers_.end()) continue;
    const auto [marked_queue, flushes] = marker->second;
    if (marked_queue != queue && flushes_[marked_queue] == flushes) ++usage_.unflushed_waits;
  }
}

void Ledger::host_awaits(const void* const* events, unsigned count) {
  const std::lock_guard lock(mutex_);
  for (const void* const event : std::span(events, count)) {
    if (const auto marker = markers_.find(event); marker != markers_.end()) ++flushes_[marker->second.first];
  }
}

bool Ledger::hold(std::string_view function) {
  const std::lock_guard lock(mutex_);
  if (!calls_.contains(function)) return false;
  holds_.push_back({.function = std::string(function), .serial = ++last_hold_});
  return true;
}

void Ledger::wait_until_held(std::string_view function) {
  std::unique_lock lock(mutex_);
  hold_changed_.wait(lock, [&] {
    return std::ranges::any_of(holds_,
                               [&](const Hold& hold) { return hold.is_held && hold.function == function; });
  });
}

void Ledger::let_go(std::string_view function) {
  const std::lock_guard lock(mutex_);
  std::erase_if(holds_, [&](const Hold& hold) { return function.empty() || hold.function == function; });
  hold_changed_.notify_all();
}

bool Ledger::plan(const VantorelGpuFailure& failure) {
  const std::lock_guard lock(mutex_);
  if (!calls_.contains(failure.function)) return false;
  plans_.push_back({failure.function, failure.matching, failure.error, failure.nth - 1, failure.times});
  return true;
}

void Ledger::drop_plans() {
  const std::lock_guard lock(mutex_);
  plans_.clear();
}

long long Ledger::calls(std::string_view function) {
  const std::lock_guard lock(mutex_);
  return calls_.contains(function) ? calls_.at(function) : -1;
}

VantorelGpuUsage Ledger::usage() {
  const std::lock_guard lock(mutex_);
  return usage_;
}

void Ledger::reset_counts() {
  const std::lock_guard lock(mutex_);
  for (auto& [function, number] : calls_) number = 0;
  usage_ = {
      .live_objects = usage_.live_objects, .live_bytes = usage_.live_bytes, .peak_bytes = usage_.live_bytes};
}

}  // namespace vantorel::opencl_gpu

const VantorelGpuInterface* vantorel_gpu_interface() {
  using vantorel::opencl_gpu::Ledger;
  static constexpr VantorelGpuInterface functions{
      .show_devices = [](VantorelGpuDevices devices) { Ledger::instance().devices = devices; },
      .fail = [](const VantorelGpuFailure* failure) { return int{Ledger::instance().plan(*failure)}; },
      .stop_failing = [] { Ledger::instance().drop_plans(); },
      .calls = [](const char* function) { return Ledger::instance().calls(function); },
      .usage = [] { return Ledger::instance().usage(); },
      .reset_counts = [] { Ledger::instance().reset_counts(); },
      .hold = [](const char* function) { return int{Ledger::instance().hold(function)}; },
      .wait_until_held = [](const char* function) { Ledger::instance().wait_until_held(function); },
      .let_go = [](const char* function) { Ledger::instance().let_go(function); },
  };
  return &functions;
}
