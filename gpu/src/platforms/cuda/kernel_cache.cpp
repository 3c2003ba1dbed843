#include "kernel_cache.h"

#include <stdexcept>

#include "check.h"
#include "vantorel/core/bundle.h"
#include "vantorel/core/files.h"

namespace vantorel::cuda {
namespace {

CUmodule load_module(const std::string& path) try {
  CUmodule module = nullptr;
  cuda_check(cuModuleLoad(&module, to_system_path(path).c_str()), "cuModuleLoad(&module, p_path.c_str())");
  return module;
} catch (const std::runtime_error& error) {
  throw std::runtime_error(error.what() + (" module: " + path));
}

CUfunction find_function(CUmodule module, const std::string& name) try {
  CUfunction function = nullptr;
  cuda_check(cuModuleGetFunction(&function, module, name.c_str()),
             "cuModuleGetFunction(&kernel_, module, kernel_name_.c_str())");
  return function;
} catch (const std::runtime_error& error) {
  throw std::runtime_error(error.what() + (" kernel: " + name));
}

std::optional<std::vector<std::size_t>> parameter_sizes(CUfunction function) {
  // Linking the call would keep the module from loading on a driver that lacks it.
  constexpr int first_version = 12040;
  void* address = nullptr;
  cuGetProcAddress("cuFuncGetParamInfo", &address, first_version, CU_GET_PROC_ADDRESS_DEFAULT, nullptr);
  if (address == nullptr) return std::nullopt;
  const auto describe =
      reinterpret_cast<CUresult(CUDAAPI*)(CUfunction, std::size_t, std::size_t*, std::size_t*)>(address);

  std::vector<std::size_t> sizes;
  while (true) {
    std::size_t offset = 0, size = 0;
    const CUresult result = describe(function, sizes.size(), &offset, &size);
    if (result == CUDA_ERROR_INVALID_VALUE) return sizes;  // The index is past the last parameter.
    if (result != CUDA_SUCCESS) return std::nullopt;
    sizes.push_back(size);
  }
}

}  // namespace

const LoadedKernel& KernelCache::find_or_load(const std::string& library_path, const std::string& name) {
  const std::string path = library_path.empty() ? get_default_library_path() : library_path;
  if (path.empty()) throw std::runtime_error("Could not find path to CUDA module for '" + name + "'");

  const std::lock_guard lock(mutex_);
  Library& library = libraries_[path];
  if (library.module == nullptr) library.module = load_module(path);
  if (const auto known = library.kernels.find(name); known != library.kernels.end()) return known->second;
  CUfunction function = find_function(library.module, name);
  return library.kernels[name] = {function, parameter_sizes(function)};
}

void KernelCache::unload() noexcept {
  for (const auto& [path, library] : libraries_) {
    if (library.module != nullptr) cuModuleUnload(library.module);
  }
  libraries_.clear();
}

}  // namespace vantorel::cuda
