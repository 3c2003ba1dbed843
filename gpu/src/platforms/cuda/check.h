#pragma once

#include <string_view>

namespace vantorel::cuda {

/// Throws `std::runtime_error` for a failed call of the driver or the runtime, which number their results
/// alike. `call` is how the user's message describes it.
void cuda_check(int result, const char* call, std::string_view kernel_name = {},
                const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace vantorel::cuda
