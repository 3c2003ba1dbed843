/*
 * Picks the resampling kernel by using the interpolation mode as an index; a mode past the last
 * name makes at() throw std::out_of_range.
 */
#include "vantorel/gpu/resample.h"

#include <array>

namespace vantorel {
namespace {

/// In the order of `VNTL_InterpolationMode`.
constexpr std::array kernel_names{"kernel_bilinear", "kernel_bicubic", "kernel_smooth_bicubic",
                                  "kernel_box_average"};

}  // namespace

ResampleKernel::ResampleKernel(const LaunchContext& context, VNTL_InterpolationMode mode)
    : Kernel(context, kernel_names.at(mode)) {}

}  // namespace vantorel
