#pragma once

#include <string>
#include <vector>

namespace vantorel::cuda_standin {

struct Device {
  std::string name = "Stand-in GPU";
  int multiprocessors = 8;
  int blocks_per_multiprocessor = 32;
  int major = 8;  ///< Of the compute capability.
  std::size_t memory = std::size_t{8} << 30;
};

constexpr int always = -1;

struct Failure {
  std::string function;  ///< Without a suffix such as "_v2". Empty for every function.
  int error = 2;         ///< Out of memory.
  int nth = 1;           ///< The first call to fail, counted from now.
  int times = 1;
};

struct Usage {
  std::size_t contexts = 0;
  std::size_t objects = 0;        ///< Streams, modules, buffers, arrays, events, texture and surface objects.
  std::size_t bytes = 0;          ///< Of the buffers and arrays.
  std::size_t context_depth = 0;  ///< Of the calling thread's stack.
  std::vector<long long> launches;  ///< By device.
};

/// The calls that make the host wait for a device, counted as `Control::calls` counts.
struct HostWaits {
  /// For all work of a context. Freeing device memory waits so, on a real driver as here.
  long long device = 0;
  long long stream = 0;  ///< For the work of one stream, up to an event or to its end.
};

/// Steers the stand-in of this process. The counts start with the control, and its devices and failures end
/// with it.
class Control {
 public:
  Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control();

  /// A program that remembers its devices sees these only if they come before its first search.
  void show_devices(std::vector<Device> devices) const;
  /// The CUDA version that the driver reports, 1000 * major + 10 * minor; at first the toolkit's. A runtime
  /// newer than the driver refuses every call, as NVIDIA's does.
  void report_driver_version(int version) const;
  /// Replaces the previous failure.
  void fail(Failure failure) const;
  void stop_failing() const;
  /// Makes the next call of the function wait, before it does anything, until `let_go`, while other calls
  /// go on. `function` is named as for `Failure`. Several functions may be held at once, one call each.
  void hold(const std::string& function) const;
  /// Returns once a call of the function is held; with no function, once a call of any is.
  void wait_until_held(const std::string& function = {}) const;
  /// Lets the held call of the function go on, or a call held later; with no function, those of all.
  void let_go(const std::string& function = {}) const;

  long long calls(const std::string& function) const;
  HostWaits host_waits() const;
  Usage usage() const;
  void reset_counts() const;
  /// The wrong calls and kernel faults since this was last called, also those whose result was ignored.
  std::vector<std::string> take_violations() const;
};

/// A stream in a context of its own, as a host lends one. Whatever is left in that context goes with it.
class HostStream {
 public:
  explicit HostStream(int device = 0);
  HostStream(const HostStream&) = delete;
  HostStream& operator=(const HostStream&) = delete;
  ~HostStream();

  void* get() const { return stream_; }

 private:
  void* context_;
  void* stream_;
};

/// What one context holds, counted as `Usage` counts it.
struct Holding {
  std::size_t objects = 0;
  std::size_t bytes = 0;
};

/// Several streams in one context of their own, as a host that renders on several threads lends them.
class HostContext {
 public:
  explicit HostContext(std::size_t stream_count, int device = 0);
  HostContext(const HostContext&) = delete;
  HostContext& operator=(const HostContext&) = delete;
  ~HostContext();
  /// What is left in its context.
  Holding holding() const;

  void* stream(std::size_t index) const { return streams_.at(index); }
  /// As a host may between frames, while the context and its other streams live on.
  void destroy_stream(std::size_t index) const;

 private:
  void* context_;
  std::vector<void*> streams_;
};

}  // namespace vantorel::cuda_standin
