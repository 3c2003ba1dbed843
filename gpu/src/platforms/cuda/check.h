#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantorel::cuda {

/// A call of the driver or the runtime that failed, with its result.
class CallFailure : public std::runtime_error {
 public:
  CallFailure(int result, const std::string& text) : std::runtime_error(text), result_(result) {}

  int result() const { return result_; }

 private:
  int result_;
};

/// Throws `CallFailure` for a failed call of the driver or the runtime, which number their results
/// alike. `call` is how the user's message describes it.
void cuda_check(int result, const char* call, std::string_view kernel_name = {},
                const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace vantorel::cuda
