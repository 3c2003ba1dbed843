#pragma once

#include <string>
#include <string_view>

namespace vantorel::opencl {

/// The OpenCL C text of all our kernels, which the build embeds.
std::string_view get_embedded_kernel_source();

/// A text that the running program exports: for "kernels/blur.cl", `kernels_blur_cl` with its 32-bit length
/// in `kernels_blur_cl_len`. Throws `std::runtime_error` when there is none.
std::string_view embedded_source(const std::string& library_path);

}  // namespace vantorel::opencl
