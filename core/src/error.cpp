/*
 * Turns integer codes and caught exceptions into the library's errors, and builds printf-style
 * message text.
 */
#include "vantorel/core/error.h"

#include <array>
#include <cstdio>
#include <new>

#include "formatting.h"

namespace vantorel {

const ErrorCategory& ErrorCategory::instance() noexcept {
  // Error codes compare their categories by address, so all of them must share this one object.
  static const ErrorCategory category;
  return category;
}

const char* ErrorCategory::name() const noexcept { return "Vantorel"; }

std::string ErrorCategory::message(int value) const {
  switch (value) {
    case error_code::ok:
      return "OK";
    case error_code::unsupported_format:
      return "Not supported format";
    default:
      return "Unknown error";
  }
}

// Compares the number alone; the category of `code` plays no part.
bool ErrorCategory::equivalent(const std::error_code& code, int value) const noexcept {
  return code.value() == value;
}

std::error_code make_error_code(int value) noexcept { return {value, ErrorCategory::instance()}; }

// Rethrows to find the exception's type, so it must run inside a handler: with no exception in
// flight, `throw` ends the process.
Error current_exception_error() {
  try {
    throw;
  } catch (const std::bad_alloc& exception) {
    // This handler must come before the next, as `std::bad_alloc` derives from `std::exception`
    // and only here is `shortage` set.
    Error error(error_code::failure, exception.what());
    error.shortage = true;
    return error;
  } catch (const std::exception& exception) {
    return Error(error_code::failure, exception.what());
  } catch (...) {
    return Error(error_code::failure, "unknown");
  }
}

std::string format_arguments(const char* format, std::va_list arguments) {
  std::array<char, 1024> buffer{};
  // Text beyond 1023 characters is cut, as the last byte holds the NUL.
  std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  return buffer.data();
}

std::string format_message(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text = format_arguments(format, arguments);
  va_end(arguments);
  return text;
}

std::string format_error_message(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const std::string text = format_arguments(format, arguments);
  va_end(arguments);
  return "Vantorel error: " + text;
}

}  // namespace vantorel
