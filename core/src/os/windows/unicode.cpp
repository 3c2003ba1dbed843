#include "vantorel/core/unicode.h"

#include "os/windows/win32.h"

namespace vantorel {

std::u16string utf8_to_wide(const std::string& text) { return utf8_to_wide_n(text.c_str(), 0); }

std::u16string utf8_to_wide_n(const char* text, std::size_t count) {
  if (text == nullptr) return {};
  const std::wstring wide = os::widen(count == 0 ? std::string_view(text) : std::string_view(text, count));
  return {wide.begin(), wide.end()};
}

std::string wide_to_utf8(const std::u16string& text) {
  return os::narrow(std::wstring(text.begin(), text.end()));
}

}  // namespace vantorel
