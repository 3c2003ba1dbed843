/*
 * Turns a result other than `cudaSuccess` into a `CallFailure`, whose text joins the caller's file
 * and line, the result's number and runtime name, the kernel and the call.
 */
#include "check.h"

#include <cuda_runtime_api.h>

namespace vantorel::cuda {

void cuda_check(int result, const char* call, std::string_view kernel_name, const char* file, int line) {
  if (result == cudaSuccess) return;
  throw CallFailure(result, "CUDA error at " + std::string(file) + ':' + std::to_string(line) + ' ' +
                                std::to_string(result) + '(' +
                                cudaGetErrorName(static_cast<cudaError_t>(result)) +
                                "), kernel: " + std::string(kernel_name) + "; : " + call);
}

}  // namespace vantorel::cuda
