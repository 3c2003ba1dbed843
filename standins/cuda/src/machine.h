#pragma once

#include <cuda_runtime_api.h>

#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "device/kernels.h"
#include "device/views.h"
#include "refusal.h"
#include "vantorel/cuda_standin/control.h"

namespace vantorel::cuda_standin {

using Handle = std::uintptr_t;

inline Handle handle_of(const void* pointer) { return reinterpret_cast<Handle>(pointer); }

/// The calling thread's context; a violation when it has none.
Handle current_context();

/// Objects that belong to a context, and can be used only while that is current.
template <class Object>
class Table : public std::map<Handle, Object> {
 public:
  Object& get(const void* handle) {
    const auto found = this->find(handle_of(handle));
    require(found != this->end(), "the handle does not exist", CUDA_ERROR_INVALID_HANDLE);
    require(found->second.context == current_context(), "the handle is from another context",
            CUDA_ERROR_INVALID_HANDLE);
    return found->second;
  }

  void remove(const void* handle) {
    get(handle);
    this->erase(handle_of(handle));
  }

  std::size_t remove_all_of(Handle context) {
    return std::erase_if(*this, [context](const auto& entry) { return entry.second.context == context; });
  }
};

struct Work {
  Handle stream;
  std::string name;
  std::function<void()> run;
};

struct Context {
  int device;
  unsigned long long id;
  /// Work is put off until something waits for it, the latest that a device may do it. A missing wait thus
  /// always shows, as it would only now and then on a GPU.
  std::list<Work> pending;
  CUresult fault = CUDA_SUCCESS;  ///< After a kernel's fault the context does no more work.
};

struct Stream {
  Handle context;
};

struct Module {
  Handle context;
};

struct Event {
  Handle context;
  Handle stream = 0;  ///< Where it was last recorded.
  bool done = true;
};

struct Function {
  Handle context;
  CUmodule module;
  const Kernel* kernel;
};

struct Allocation {
  Handle context;
  std::vector<std::byte> bytes;
};

struct Array : Allocation {
  ArrayLayout layout;
  bool allows_surfaces;
};

/// The state of all devices. Only `call` and the control use it, under its lock.
struct Machine {
  Context& context() { return contexts.at(current_context()); }
  const Device& device(int ordinal) const;

  Handle create_context(int ordinal);
  /// Gives the number of buffers, arrays and views that were left in it.
  std::size_t destroy_context(Handle handle);
  Handle create_stream(Handle context);
  void push_context(Handle handle);
  Handle pop_context();
  std::size_t context_depth() const;

  /// A handle that is never used again.
  template <class Pointer, class Object>
  Pointer add(Table<Object>& table, Object object) {
    table.emplace(++last_serial, std::move(object));
    return reinterpret_cast<Pointer>(last_serial);
  }

  std::size_t free_memory();
  Allocation allocate(std::size_t length);
  /// The buffer of the current context that holds all of these bytes.
  Allocation& buffer_holding(const void* address, std::size_t length);

  void enqueue(CUstream stream, std::string name, std::function<void()> run);
  /// Whether the current context has no work pending on the stream.
  bool is_idle(CUstream stream);
  /// Does the current context's pending work: all of it, or one stream's.
  void finish(CUstream stream = nullptr);
  /// The same, and refuses if the context has had a fault.
  void synchronize(CUstream stream = nullptr);

  /// Runs the body of an API function, and gives its result.
  int call(std::string_view function, const std::function<void()>& body);
  void report(std::string_view where, const char* what);

  std::mutex mutex;
  bool initialised = false;
  int driver_version = CUDA_VERSION;
  std::vector<Device> devices{Device{}};
  std::map<Handle, Context> contexts;
  Table<Stream> streams;
  Table<Module> modules;
  Table<Function> functions;
  Table<Allocation> buffers;  ///< By address.
  Table<Array> arrays;
  Table<Event> events;
  Handle last_serial = 0;

  std::optional<Failure> failure;
  /// A call of this function waits, and which one does, until the control lets go of it.
  struct Hold {
    std::string function;
    unsigned long long serial;
    bool is_held = false;
  };
  std::list<Hold> holds;
  unsigned long long last_hold = 0;
  std::condition_variable hold_changed;
  std::map<std::string, long long> calls;
  std::map<int, long long> launches;
  std::vector<std::string> violations;
};

/// Made at load, so that it outlives the static objects of its clients.
extern Machine machine;

template <class Body>
CUresult driver_call(Body body, const char* function = __builtin_FUNCTION()) {
  return static_cast<CUresult>(machine.call(function, [&] {
    require(machine.initialised, "the driver is not initialised", CUDA_ERROR_NOT_INITIALIZED);
    body();
  }));
}

/// Any call of the runtime initialises the driver. None falls back on a device's primary context, as the real
/// ones would: for a plug-in that is always the wrong one.
template <class Body>
cudaError_t runtime_call(Body body, const char* function = __builtin_FUNCTION()) {
  return static_cast<cudaError_t>(machine.call(function, [&] {
    if (machine.driver_version < CUDART_VERSION)
      throw Refusal(static_cast<CUresult>(cudaErrorInsufficientDriver),
                    "the driver is older than the runtime");
    machine.initialised = true;
    body();
  }));
}

/// Copies the arguments and queues the kernel.
void launch(const Kernel& kernel, dim3 grid, dim3 block, CUstream stream, void** arguments);

constexpr unsigned max_threads_per_block = 1024;
constexpr int max_width = 131072;
constexpr int max_height = 65536;
constexpr int max_edge_3d = 16384;

}  // namespace vantorel::cuda_standin
