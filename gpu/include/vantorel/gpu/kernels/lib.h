#pragma once

// All generic kernels.

#include "vantorel/gpu/kernels/clut_kernels.h"
#include "vantorel/gpu/kernels/resample_kernels.h"
#include "vantorel/gpu/kernels/transfer_kernels.h"
