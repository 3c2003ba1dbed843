#include "vantorel/cuda_standin/control.h"

#include <algorithm>
#include <utility>

#include "machine.h"

namespace vantorel::cuda_standin {
namespace {

/// The objects and bytes of one context, or of all where it is 0.
Holding holding_of(Handle context) {
  const auto is_counted = [context](const auto& entry) {
    return context == 0 || entry.second.context == context;
  };
  const auto counted = [&](const auto& table) {
    return static_cast<std::size_t>(std::count_if(table.begin(), table.end(), is_counted));
  };
  // Function handles are not among the objects. A context with one stream and one buffer of 256
  // bytes gives 2 objects and 256 bytes.
  Holding holding{.objects = counted(machine.streams) + counted(machine.modules) + counted(machine.buffers) +
                             counted(machine.arrays) + counted(machine.events) + count_views(context)};
  const auto add_bytes = [&](const auto& table) {
    for (const auto& entry : table)
      if (is_counted(entry)) holding.bytes += entry.second.bytes.size();
  };
  add_bytes(machine.buffers);
  add_bytes(machine.arrays);
  return holding;
}

}  // namespace

Control::Control() {
  // Counts and violations belong to the process, so whatever earlier code left is dropped before
  // this control starts to count.
  reset_counts();
  take_violations();
}

Control::~Control() {
  // Every hold goes, or a call could stay blocked after the control that could release it is gone.
  let_go();
  stop_failing();
  show_devices({Device{}});
  report_driver_version(CUDA_VERSION);
}

void Control::show_devices(std::vector<Device> devices) const {
  const std::lock_guard lock(machine.mutex);
  machine.devices = std::move(devices);
}

void Control::report_driver_version(int version) const {
  const std::lock_guard lock(machine.mutex);
  // `cuDriverGetVersion` gives out this number as it stands, so 12.4 has to be passed as 12040.
  machine.driver_version = version;
}

void Control::fail(Failure failure) const {
  const std::lock_guard lock(machine.mutex);
  machine.failure = std::move(failure);
}

void Control::stop_failing() const {
  const std::lock_guard lock(machine.mutex);
  machine.failure.reset();
}

void Control::hold(const std::string& function) const {
  const std::lock_guard lock(machine.mutex);
  // Holding the same function twice adds two entries, and the fresh serial tells them apart.
  machine.holds.push_back({.function = function, .serial = ++machine.last_hold});
}

void Control::wait_until_held(const std::string& function) const {
  std::unique_lock lock(machine.mutex);
  // The wait gives up the lock while it sleeps, so that other calls can get in and be held. A call
  // that is already held ends it at once. There is no time limit.
  machine.hold_changed.wait(lock, [&] {
    return std::ranges::any_of(machine.holds, [&](const Machine::Hold& hold) {
      return hold.is_held && (function.empty() || hold.function == function);
    });
  });
}

void Control::let_go(const std::string& function) const {
  const std::lock_guard lock(machine.mutex);
  // Holds that no call has reached yet are withdrawn too, as are all holds of the function if it
  // has several.
  std::erase_if(machine.holds,
                [&](const Machine::Hold& hold) { return function.empty() || hold.function == function; });
  // Waiters with different conditions share this one variable, so all are woken and each checks
  // its own.
  machine.hold_changed.notify_all();
}

long long Control::calls(const std::string& function) const {
  const std::lock_guard lock(machine.mutex);
  // A name not seen before is entered with a count of 0, so even this query changes the table and
  // needs the lock.
  return machine.calls[function];
}

Usage Control::usage() const {
  const std::lock_guard lock(machine.mutex);
  const Holding everything = holding_of(0);
  Usage usage{.contexts = machine.contexts.size(),
              .objects = everything.objects,
              .bytes = everything.bytes,
              .context_depth = machine.context_depth()};
  // Each device shown has an entry, also one without launches: with two devices and three launches
  // on the second this gives 0 and 3.
  for (int device = 0; device < std::ssize(machine.devices); ++device)
    usage.launches.push_back(machine.launches[device]);
  return usage;
}

HostWaits Control::host_waits() const {
  const std::lock_guard lock(machine.mutex);
  const auto count = [](std::initializer_list<const char*> functions) {
    long long sum = 0;
    for (const char* function : functions) sum += machine.calls[function];
    return sum;
  };
  // Driver and runtime names add up: two calls of `cudaFree` and one of `cuCtxSynchronize` make 3
  // device waits.
  return {.device = count({"cuCtxSynchronize", "cudaDeviceSynchronize", "cudaFree", "cudaFreeArray"}),
          .stream = count({"cudaStreamSynchronize", "cuStreamSynchronize", "cuEventSynchronize",
                           "cudaEventSynchronize"})};
}

void Control::reset_counts() const {
  const std::lock_guard lock(machine.mutex);
  machine.calls.clear();
  machine.launches.clear();
}

std::vector<std::string> Control::take_violations() const {
  const std::lock_guard lock(machine.mutex);
  // Reading and emptying happen under one lock, so no violation is lost or given twice.
  return std::exchange(machine.violations, {});
}

HostStream::HostStream(int device) {
  const std::lock_guard lock(machine.mutex);
  // Set here because the host does not depend on the client having initialised the driver first.
  machine.initialised = true;
  context_ = reinterpret_cast<void*>(machine.create_context(device));
  // The context is named outright. Unlike `cuCtxCreate`, this constructor does not push it on the
  // calling thread's stack.
  stream_ = reinterpret_cast<void*>(machine.create_stream(handle_of(context_)));
}

HostStream::~HostStream() {
  const std::lock_guard lock(machine.mutex);
  // The context may have been destroyed already, and must not be destroyed twice. What it still
  // held is not reported, whereas `cuCtxDestroy` reports it.
  if (machine.contexts.contains(handle_of(context_))) machine.destroy_context(handle_of(context_));
}

HostContext::HostContext(std::size_t stream_count, int device) {
  const std::lock_guard lock(machine.mutex);
  machine.initialised = true;
  context_ = reinterpret_cast<void*>(machine.create_context(device));
  while (streams_.size() < stream_count)
    streams_.push_back(reinterpret_cast<void*>(machine.create_stream(handle_of(context_))));
}

void HostContext::destroy_stream(std::size_t index) const {
  const std::lock_guard lock(machine.mutex);
  // The host's context is current during the removal, whatever the calling thread had before, and
  // the pop restores that.
  machine.push_context(handle_of(context_));
  // The handle stays in `streams_`, so the indices of the other streams do not shift.
  machine.streams.remove(streams_.at(index));
  // As on a device, what was queued on it is still done.
  machine.finish(static_cast<CUstream>(streams_.at(index)));
  machine.pop_context();
}

HostContext::~HostContext() {
  const std::lock_guard lock(machine.mutex);
  if (machine.contexts.contains(handle_of(context_))) machine.destroy_context(handle_of(context_));
}

Holding HostContext::holding() const {
  const std::lock_guard lock(machine.mutex);
  // This relies on the handle not being 0, which would count every context.
  return holding_of(handle_of(context_));
}

}  // namespace vantorel::cuda_standin
