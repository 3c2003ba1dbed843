#pragma once

// The C interface of the library that stands between a program and OpenCL. `control.h` is easier to use.
extern "C" {

/// Which devices a search finds.
enum VantorelGpuDevices {
  vantorel_gpu_usual,  ///< The machine's GPUs or, where it has none, its CPU as a GPU.
  vantorel_gpu_none,
  vantorel_gpu_twice,  ///< The CPU as two GPUs. Real GPUs are listed as usual.
};

struct VantorelGpuFailure {
  const char* function;  ///< Such as "clCreateImage".
  int error;
  int nth;               ///< The first matching call to fail, counted from 1 and from now.
  int times;             ///< How many fail in a row; negative for all that follow.
  const char* matching;  ///< Part of a build's options or of a kernel's name; empty for any call.
};

struct VantorelGpuUsage {
  long long live_objects;  ///< Buffers and images that have not been released.
  long long live_bytes;
  long long peak_bytes;
  long long source_builds;
  long long second_device_launches;  ///< Kernels queued on the second of `vantorel_gpu_twice`.
  long long injected_failures;
  /// Events of one queue that another queue was made to wait for before the first had been flushed since
  /// they were queued, which a driver that batches commands may never start.
  long long unflushed_waits;
};

struct VantorelGpuInterface {
  void (*show_devices)(VantorelGpuDevices devices);
  /// Gives 0 for a function that cannot be made to fail.
  int (*fail)(const VantorelGpuFailure* failure);
  void (*stop_failing)();
  /// Failed calls count too. Gives -1 for a function that is not watched.
  long long (*calls)(const char* function);
  VantorelGpuUsage (*usage)();
  /// Zeroes the counts, and starts the peak again from the live bytes.
  void (*reset_counts)();
  /// Makes the next call of a watched function wait, before it does anything, until it is let go of, while
  /// other calls go on. Gives 0 for a function that is not watched.
  int (*hold)(const char* function);
  /// Returns once a call of the function is held.
  void (*wait_until_held)(const char* function);
  /// Lets the held call of the function go on; with an empty name, those of all.
  void (*let_go)(const char* function);
};

[[gnu::visibility("default")]] const VantorelGpuInterface* vantorel_gpu_interface();

}  // extern "C"
