// The one OpenCL program. The build preprocesses this file and embeds the result.

#define VNTL_DIALECT_OPENCL
#include "shared/all_kernels.h"
