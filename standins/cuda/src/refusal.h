#pragma once

#include <cuda.h>

#include <stdexcept>

namespace vantorel::cuda_standin {

/// Ends a call or a kernel with a result, which the driver and the runtime number alike.
struct Refusal : std::runtime_error {
  Refusal(CUresult code, const char* reason) : std::runtime_error(reason), result(code) {}

  CUresult result;
};

/// A refusal that a correct program never meets.
struct Violation : Refusal {
  using Refusal::Refusal;
};

inline void require(bool condition, const char* otherwise, CUresult result = CUDA_ERROR_INVALID_VALUE) {
  if (!condition) throw Violation(result, otherwise);
}

}  // namespace vantorel::cuda_standin
