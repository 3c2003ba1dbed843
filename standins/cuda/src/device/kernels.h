#pragma once

#include <vector_types.h>

#include <cstddef>
#include <vector>

namespace vantorel::cuda_standin {

struct Parameter {
  std::size_t size;  ///< As nvcc compiled it.
  bool is_pointer;
};

/// A kernel of the PTX, compiled once more for the CPU.
struct Kernel {
  const char* name;
  std::vector<Parameter> parameters;
  /// Runs a block's threads one after the other, which suits kernels without barriers.
  void (*run_block)(const void* const* arguments, uint3 block_index, dim3 block_size);
};

[[gnu::visibility("default")]] const std::vector<Kernel>& all_kernels();

}  // namespace vantorel::cuda_standin
