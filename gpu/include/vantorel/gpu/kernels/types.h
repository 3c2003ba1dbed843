#ifndef VANTOREL_GPU_KERNELS_TYPES_H
#define VANTOREL_GPU_KERNELS_TYPES_H

// Types that the generic kernels share with their host code. Kernels take enumerations as `int`.

#include "vantorel/core/shared_types.h"

typedef enum {
  VNTL_Bilinear = 0,
  VNTL_Bicubic = 1,
  VNTL_Smooth_Bicubic = 2,
  VNTL_BoxAverage = 3
} VNTL_InterpolationMode;

#endif
