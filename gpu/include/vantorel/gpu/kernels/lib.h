#pragma once

// All generic kernels.

#include "vantorel/gpu/kernels/blend_kernels.h"
#include "vantorel/gpu/kernels/blur_kernels.h"
#include "vantorel/gpu/kernels/channel_kernels.h"
#include "vantorel/gpu/kernels/clut_kernels.h"
#include "vantorel/gpu/kernels/edge_kernels.h"
#include "vantorel/gpu/kernels/geometry_kernels.h"
#include "vantorel/gpu/kernels/morph_kernels.h"
#include "vantorel/gpu/kernels/overlay_kernels.h"
#include "vantorel/gpu/kernels/resample_kernels.h"
#include "vantorel/gpu/kernels/transfer_kernels.h"
