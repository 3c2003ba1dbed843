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

/// What a convolution reads beyond an edge: the edge, nothing, or the mirror image.
typedef enum { VNTL_ADDRESS_CLAMP = 0, VNTL_ADDRESS_BORDER = 1, VNTL_ADDRESS_WRAP = 2 } VNTL_EdgeMode;

typedef enum { VNTL_log_linear = 0, VNTL_pow_linear = 1 } VNTL_TransformType;
typedef enum { VNTL_Forward = 0, VNTL_Inverse = 1, VNTL_None = 2 } VNTL_TransformDirection;

#endif
