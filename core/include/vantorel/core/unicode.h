#pragma once

#include <cstddef>
#include <string>

// Text is UTF-8 everywhere but at the calls into Windows. A text that cannot be converted gives an empty one.
namespace vantorel {

std::u16string utf8_to_wide(const std::string& text);
/// Converts `count` bytes, or up to the terminating NUL when `count` is 0.
std::u16string utf8_to_wide_n(const char* text, std::size_t count);
std::string wide_to_utf8(const std::u16string& text);

}  // namespace vantorel
