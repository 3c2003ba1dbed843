#include "vantorel/core/unicode.h"

#include <filesystem>

// `std::filesystem::path` is the one converter of the standard library that is not deprecated.
namespace vantorel {

std::u16string utf8_to_wide(const std::string& text) { return utf8_to_wide_n(text.c_str(), 0); }

std::u16string utf8_to_wide_n(const char* text, std::size_t count) try {
  if (text == nullptr) return {};
  return std::filesystem::path(count == 0 ? std::string(text) : std::string(text, count)).u16string();
} catch (const std::filesystem::filesystem_error&) {
  return {};
}

std::string wide_to_utf8(const std::u16string& text) try {
  return std::filesystem::path(text).string();
} catch (const std::filesystem::filesystem_error&) {
  return {};
}

}  // namespace vantorel
