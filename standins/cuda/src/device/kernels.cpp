#include "device/kernels.h"

#include <utility>

#include "device/built_ins.h"
// The kernels rely on the built-ins.
#include "shared/all_kernels.h"

namespace vantorel::cuda_standin {
namespace {

/// Of a pointer parameter it is the pointer itself that is passed.
template <class T>
constexpr std::size_t parameter_size = sizeof(T);  // NOLINT(bugprone-sizeof-expression)

template <class T>
T load(const void* argument) {
  T value;
  std::memcpy(&value, argument, parameter_size<T>);
  return value;
}

/// Kernels with the same parameter list share this code.
template <class... Parameters>
[[gnu::noinline]] void run_threads(void (*kernel)(Parameters...), uint3 block_index, dim3 size,
                                   const Parameters&... arguments) {
  blockIdx = block_index;
  blockDim = {size.x, size.y, size.z};
  for (unsigned z = 0; z < size.z; ++z) {
    for (unsigned y = 0; y < size.y; ++y) {
      for (unsigned x = 0; x < size.x; ++x) {
        threadIdx = {x, y, z};
        kernel(arguments...);
      }
    }
  }
}

template <auto kernel, class Signature = decltype(kernel)>
struct Entry;

template <auto kernel, class... Parameters>
struct Entry<kernel, void (*)(Parameters...)> {
  template <std::size_t... ptx_sizes>
  static Kernel describe(const char* name) {
    static_assert(((parameter_size<Parameters> == ptx_sizes) && ...),
                  "nvcc lays a parameter out differently");
    return {name, {Parameter{ptx_sizes, std::is_pointer_v<Parameters>}...}, run_block};
  }

  static void run_block(const void* const* arguments, uint3 block_index, dim3 size) {
    unpack(arguments, block_index, size, std::index_sequence_for<Parameters...>());
  }

  template <std::size_t... index>
  static void unpack(const void* const* arguments, uint3 block_index, dim3 size,
                     std::index_sequence<index...>) {
    run_threads<Parameters...>(kernel, block_index, size, load<Parameters>(arguments[index])...);
  }
};

// Made at load, so that it outlives a client's static objects, whose release can still run queued kernels.
const std::vector<Kernel> kernels{
#define VNTL_PTX_ENTRY(name, ...) Entry<::name>::describe<__VA_ARGS__>(#name),
#include "ptx_entries.inc"
#undef VNTL_PTX_ENTRY
};

}  // namespace

const std::vector<Kernel>& all_kernels() { return kernels; }

}  // namespace vantorel::cuda_standin
