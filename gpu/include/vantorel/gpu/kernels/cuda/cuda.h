#pragma once

// The CUDA C++ dialect. Include it through "common.h", which says what a dialect supplies.

#include <cuda_fp16.h>
#include <float.h>

// Some devices launch 32 x 32 threads a block, which the compiler must leave enough registers for.
#define VNTL_KERNEL extern "C" __global__ void __launch_bounds__(1024)
#define VNTL_FUNC __device__ inline
#define VNTL_GLOBAL
#define VNTL_CONSTANT static __device__ const

typedef bool Flag;
typedef unsigned char uchar;
typedef unsigned int uint;

#include "vantorel/gpu/kernels/cuda/vector_maths.h"
// The images build on the vector maths.
#include "vantorel/gpu/kernels/cuda/images.h"

VNTL_FUNC int global_id(int axis) {
  if (axis == 0) return (int)(blockIdx.x * blockDim.x + threadIdx.x);
  if (axis == 1) return (int)(blockIdx.y * blockDim.y + threadIdx.y);
  return (int)(blockIdx.z * blockDim.z + threadIdx.z);
}
