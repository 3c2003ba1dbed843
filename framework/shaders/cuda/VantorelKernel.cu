// The CUDA kernel library.

#include "shared/all_kernels.h"
