/*
 * Keeps the state behind the API functions: contexts, handles, memory, queued work and recorded
 * violations. `call` takes the lock, counts the call, applies a planned failure and turns
 * exceptions into result codes; the other methods here take no lock and refuse by throwing. Queued
 * work stays in its context until `finish` runs it. A violation during that work marks the context
 * as faulted, and `enqueue` and `synchronize` refuse from then on. Which context is current is
 * kept for each thread.
 */
#include "machine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace vantorel::cuda_standin {
namespace {

/// It has no destructor, as static objects still make calls after their thread's own have gone.
struct ContextStack {
  std::array<Handle, 16> handles;
  std::size_t depth;
};
thread_local ContextStack stack{};

/// As a float this is huge, and as a half float not-a-number, so that reading what nothing wrote shows.
constexpr std::byte unwritten{0x7f};

/// A real driver's handles are addresses, which it uses again as soon as they are free.
template <class Map>
Handle lowest_free_handle(const Map& map, Handle first) {
  while (map.contains(first)) ++first;
  return first;
}
constexpr Handle first_context = Handle{1} << 40;
constexpr Handle first_stream = Handle{2} << 40;

// Calls of other functions change nothing, and an empty name matches every function. With nth = 3
// and times = 2, two matching calls pass and bring nth down to 1, the third and fourth fail, and
// later ones pass as times is 0.
bool is_due(Failure& failure, const std::string& function) {
  if (!failure.function.empty() && failure.function != function) return false;
  if (failure.nth > 1) {
    --failure.nth;
    return false;
  }
  if (failure.times == 0) return false;
  if (failure.times != always) --failure.times;
  return true;
}

}  // namespace

Machine machine;

Handle current_context() {
  require(stack.depth > 0, "no context is current", CUDA_ERROR_INVALID_CONTEXT);
  const Handle handle = stack.handles[stack.depth - 1];
  require(machine.contexts.contains(handle), "the current context has been destroyed",
          CUDA_ERROR_CONTEXT_IS_DESTROYED);
  return handle;
}

const Device& Machine::device(int ordinal) const {
  require(ordinal >= 0 && ordinal < std::ssize(devices), "there is no such device",
          CUDA_ERROR_INVALID_DEVICE);
  return devices[ordinal];
}

Handle Machine::create_context(int ordinal) {
  // Called for its check alone, so that a bad ordinal throws before a handle is taken.
  device(ordinal);
  const Handle handle = lowest_free_handle(contexts, first_context);
  contexts.emplace(handle, Context{ordinal, ++last_serial});
  return handle;
}

std::size_t Machine::destroy_context(Handle handle) {
  require(contexts.erase(handle) == 1, "the context does not exist", CUDA_ERROR_INVALID_CONTEXT);
  // Only the top of the calling thread's stack is popped. Entries further down or on other threads
  // keep the handle, which is why `current_context` looks it up each time.
  if (stack.depth > 0 && stack.handles[stack.depth - 1] == handle) pop_context();
  streams.remove_all_of(handle);
  modules.remove_all_of(handle);
  functions.remove_all_of(handle);
  events.remove_all_of(handle);
  return buffers.remove_all_of(handle) + arrays.remove_all_of(handle) + remove_views_of(handle);
}

Handle Machine::create_stream(Handle context) {
  const Handle handle = lowest_free_handle(streams, first_stream);
  streams.emplace(handle, Stream{context});
  return handle;
}

void Machine::push_context(Handle handle) {
  require(contexts.contains(handle), "the context does not exist", CUDA_ERROR_INVALID_CONTEXT);
  require(stack.depth < stack.handles.size(), "contexts are pushed and not popped");
  stack.handles[stack.depth++] = handle;
}

Handle Machine::pop_context() {
  require(stack.depth > 0, "no context is current", CUDA_ERROR_INVALID_CONTEXT);
  return stack.handles[--stack.depth];
}

std::size_t Machine::context_depth() const { return stack.depth; }

std::size_t Machine::free_memory() {
  const int ordinal = context().device;
  std::size_t free = device(ordinal).memory;
  const auto deduct = [&](const Allocation& allocation) {
    // Allocations of every context on the device count, not just the current one's. The `min`
    // keeps the unsigned difference from wrapping below 0.
    if (contexts.at(allocation.context).device == ordinal) free -= std::min(free, allocation.bytes.size());
  };
  for (const auto& entry : buffers) deduct(entry.second);
  for (const auto& entry : arrays) deduct(entry.second);
  return free;
}

Allocation Machine::allocate(std::size_t length) {
  // A plain refusal and not a violation, as a correct program can fill the device too: the caller
  // gets the error, but nothing is recorded.
  if (length > free_memory()) throw Refusal(CUDA_ERROR_OUT_OF_MEMORY, "the device is full");
  return {current_context(), std::vector(length, unwritten)};
}

Allocation& Machine::buffer_holding(const void* address, std::size_t length) {
  // This finds the first buffer that starts beyond the address, so the one before it is the only
  // candidate. For 64 bytes at 1000, address 1060 with length 4 gives 60 + 4 = 64 and passes;
  // length 5 does not.
  auto buffer = buffers.upper_bound(handle_of(address));
  require(buffer != buffers.begin(), "the address is not in device memory");
  --buffer;
  require(handle_of(address) - buffer->first + length <= buffer->second.bytes.size(),
          "the range is not within one device buffer");
  // Looked up once more through `get`, which also refuses a buffer of another context.
  return buffers.get(buffer->second.bytes.data());
}

void Machine::enqueue(CUstream stream, std::string name, std::function<void()> run) {
  streams.get(stream);
  if (context().fault != CUDA_SUCCESS) throw Refusal(context().fault, "the context has had a fault");
  context().pending.push_back({handle_of(stream), std::move(name), std::move(run)});
}

bool Machine::is_idle(CUstream stream) {
  streams.get(stream);
  return std::ranges::none_of(context().pending,
                              [&](const Work& work) { return work.stream == handle_of(stream); });
}

void Machine::finish(CUstream stream) {
  Context& current = context();
  run_kernels_in(current_context());
  for (auto work = current.pending.begin(); work != current.pending.end();) {
    if (stream != nullptr && work->stream != handle_of(stream)) {
      ++work;
      continue;
    }
    try {
      // After a fault the remaining work is still taken off the list, but no longer run.
      if (current.fault == CUDA_SUCCESS) work->run();
    } catch (const Violation& violation) {
      report(work->name, violation.what());
      current.fault = CUDA_ERROR_ILLEGAL_ADDRESS;
    }
    work = current.pending.erase(work);
  }
}

void Machine::synchronize(CUstream stream) {
  finish(stream);
  if (context().fault != CUDA_SUCCESS) throw Refusal(context().fault, "the context has had a fault");
}

int Machine::call(std::string_view function, const std::function<void()>& body) {
  // The driver's header maps some names to versioned ones, so cuCtxPopCurrent_v2 is counted, held
  // and failed as cuCtxPopCurrent. Without "_v" the whole name stays.
  const std::string name(function.substr(0, function.find("_v")));
  std::unique_lock lock(mutex);
  if (const auto held = std::ranges::find_if(
          holds, [&](const Hold& hold) { return !hold.is_held && hold.function == name; });
      held != holds.end()) {
    held->is_held = true;
    // Copied because the wait releases the lock, and the hold may be gone from the list when it
    // returns.
    const unsigned long long serial = held->serial;
    hold_changed.notify_all();
    hold_changed.wait(lock, [&] {
      return std::ranges::none_of(holds, [&](const Hold& hold) { return hold.serial == serial; });
    });
  }
  ++calls[name];
  // A planned failure comes after the count and before the body, so the call is counted but has no
  // effect and records no violation.
  if (failure && is_due(*failure, name)) return failure->error;
  try {
    body();
    return CUDA_SUCCESS;
  } catch (const Violation& violation) {
    // Violation derives from Refusal, so its handler has to stand first; otherwise nothing would
    // be reported.
    report(name, violation.what());
    return violation.result;
  } catch (const Refusal& refusal) {
    return refusal.result;
  } catch (const std::bad_alloc&) {
    return CUDA_ERROR_OUT_OF_MEMORY;
  }
}

void Machine::report(std::string_view where, const char* what) {
  violations.push_back(std::string(where) + ": " + what);
  std::fprintf(stderr, "CUDA stand-in: %s\n", violations.back().c_str());
}

}  // namespace vantorel::cuda_standin
