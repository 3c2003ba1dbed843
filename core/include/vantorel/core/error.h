#pragma once

#include <string>
#include <system_error>
#include <tl/expected.hpp>

namespace vantorel {

/// The values that an `Error` can carry.
namespace error_code {
constexpr int ok = 0;
constexpr int unsupported_format = 300;
constexpr int failure = 400;  ///< From an exception or the operating system, with its text.
constexpr int process_not_started = 500;
constexpr int not_found = 602;
constexpr int copy_refused = 603;
constexpr int unusable_store = 604;  ///< A store is read-only, or its data cannot be parsed or cached.
constexpr int no_file_access = 605;
}  // namespace error_code

class ErrorCategory final : public std::error_category {
 public:
  static const ErrorCategory& instance() noexcept;

  const char* name() const noexcept override;
  std::string message(int value) const override;

  using std::error_category::equivalent;
  bool equivalent(const std::error_code& code, int value) const noexcept override;

 private:
  ErrorCategory() = default;
};

std::error_code make_error_code(int value) noexcept;

/// The outcome of an operation that can fail. A default `Error` means success.
struct [[nodiscard]] Error {
  Error() = default;
  Error(std::error_code error, std::string message) : code(error), text(std::move(message)) {}
  explicit Error(int value, std::string message = {}) : Error(make_error_code(value), std::move(message)) {}

  /// True for a failure.
  explicit operator bool() const noexcept { return value() != error_code::ok; }
  int value() const noexcept { return code.value(); }
  /// The text, or the category's words for the code when there is none.
  std::string message() const { return text.empty() ? code.message() : text; }

  std::error_code code = make_error_code(error_code::ok);
  std::string text;
  bool shortage = false;  ///< The failure was for want of memory, and may not recur.
};

/// A result, or the reason why there is none.
template <class T>
using Expected = tl::expected<T, Error>;
using Unexpected = tl::unexpected<Error>;

/// The exception being handled, as a general failure, and a shortage for `std::bad_alloc`. Call it only
/// inside a handler.
Error current_exception_error();

/// Formats like `printf`, cutting the result at 1023 characters.
[[gnu::format(VANTOREL_PRINTF, 1, 2)]] std::string format_message(const char* format, ...);
/// The same behind "Vantorel error: ".
[[gnu::format(VANTOREL_PRINTF, 1, 2)]] std::string format_error_message(const char* format, ...);

}  // namespace vantorel
