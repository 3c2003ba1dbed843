#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "vantorel/opencl_gpu/interface.h"

namespace vantorel::opencl_gpu {

using Usage = VantorelGpuUsage;

constexpr int always = -1;

/// The members are those of `VantorelGpuFailure`.
struct Failure {
  std::string function;
  int error = -5;  ///< CL_OUT_OF_RESOURCES.
  int nth = 1;
  int times = 1;
  std::string matching;
};

/// Steers the OpenCL stand-in of this process, be it preloaded or linked. The counts start with the control,
/// and failures and hidden devices end with it.
class Control {
 public:
  static bool available() { return find() != nullptr; }

  Control() : library_(find()) {
    if (!library_) throw std::runtime_error("the OpenCL stand-in is not loaded");
    reset_counts();
  }
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control() {
    let_go();
    stop_failing();
    library_->show_devices(vantorel_gpu_usual);
  }

  /// A program that remembers its devices sees these only if they come before its first search.
  void hide_devices() const { library_->show_devices(vantorel_gpu_none); }
  void show_device_twice() const { library_->show_devices(vantorel_gpu_twice); }

  void fail(const Failure& failure) const {
    const VantorelGpuFailure plain{failure.function.c_str(), failure.error, failure.nth, failure.times,
                                   failure.matching.c_str()};
    if (!library_->fail(&plain)) throw std::invalid_argument(failure.function + " cannot be made to fail");
  }
  void stop_failing() const { library_->stop_failing(); }

  /// Makes the next call of the function wait, before it does anything, until `let_go`, while other calls
  /// go on. Several functions may be held at once, one call each.
  void hold(const std::string& function) const {
    if (!library_->hold(function.c_str())) throw std::invalid_argument(function + " is not watched");
  }
  void wait_until_held(const std::string& function) const { library_->wait_until_held(function.c_str()); }
  /// With no function, lets go of all.
  void let_go(const std::string& function = {}) const { library_->let_go(function.c_str()); }

  long long calls(const std::string& function) const {
    const long long count = library_->calls(function.c_str());
    if (count < 0) throw std::invalid_argument(function + " is not watched");
    return count;
  }
  Usage usage() const { return library_->usage(); }
  void reset_counts() const { library_->reset_counts(); }

 private:
  static const VantorelGpuInterface* find() {
    void* const entry = ::dlsym(RTLD_DEFAULT, "vantorel_gpu_interface");
    return entry ? reinterpret_cast<decltype(&vantorel_gpu_interface)>(entry)() : nullptr;
  }

  const VantorelGpuInterface* library_;
};

}  // namespace vantorel::opencl_gpu
