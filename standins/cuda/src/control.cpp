#include "vantorel/cuda_standin/control.h"

#include <utility>

#include "machine.h"

namespace vantorel::cuda_standin {

Control::Control() {
  reset_counts();
  take_violations();
}

Control::~Control() {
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

long long Control::calls(const std::string& function) const {
  const std::lock_guard lock(machine.mutex);
  return machine.calls[function];
}

Usage Control::usage() const {
  const std::lock_guard lock(machine.mutex);
  Usage usage{.contexts = machine.contexts.size(),
              .objects = machine.streams.size() + machine.modules.size() + machine.buffers.size() +
                         machine.arrays.size() + machine.events.size() + count_views(),
              .context_depth = machine.context_depth()};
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
  return std::exchange(machine.violations, {});
}

HostStream::HostStream(int device) {
  const std::lock_guard lock(machine.mutex);
  machine.initialised = true;
  context_ = reinterpret_cast<void*>(machine.create_context(device));
  stream_ = reinterpret_cast<void*>(machine.create_stream(handle_of(context_)));
}

HostStream::~HostStream() {
  const std::lock_guard lock(machine.mutex);
  if (machine.contexts.contains(handle_of(context_))) machine.destroy_context(handle_of(context_));
}

HostContext::HostContext(std::size_t stream_count, int device) {
  const std::lock_guard lock(machine.mutex);
  machine.initialised = true;
  context_ = reinterpret_cast<void*>(machine.create_context(device));
  while (streams_.size() < stream_count)
    streams_.push_back(reinterpret_cast<void*>(machine.create_stream(handle_of(context_))));
}

HostContext::~HostContext() {
  const std::lock_guard lock(machine.mutex);
  if (machine.contexts.contains(handle_of(context_))) machine.destroy_context(handle_of(context_));
}

}  // namespace vantorel::cuda_standin
