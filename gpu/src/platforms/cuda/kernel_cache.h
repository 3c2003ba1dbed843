#pragma once

#include <cuda.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vantorel::cuda {

struct LoadedKernel {
  CUfunction function = nullptr;
  /// In bytes. Drivers older than CUDA 12.4 do not tell.
  std::optional<std::vector<std::size_t>> parameter_sizes;
};

/// The libraries and kernels of one context, kept so that a frame's functions cost a look-up each.
/// That context must be current for every call.
class KernelCache {
 public:
  /// An empty path stands for the bundle's library. Safe to call from any thread.
  const LoadedKernel& find_or_load(const std::string& library_path, const std::string& name);
  void unload() noexcept;

 private:
  struct Library {
    CUmodule module = nullptr;
    std::map<std::string, LoadedKernel> kernels;
  };

  std::mutex mutex_;
  std::map<std::string, Library> libraries_;
};

}  // namespace vantorel::cuda
