#include "os/windows/win32.h"

#include <array>
#include <climits>

namespace vantorel::os {
namespace {

/// Calls `convert(source, length, target, capacity)` once for the length and once for the text.
template <class Result, class Text, class Convert>
Result converted(Text text, Convert convert) {
  if (text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int needed = convert(text.data(), length, nullptr, 0);
  Result result(static_cast<std::size_t>(needed), 0);
  convert(text.data(), length, result.data(), needed);
  return result;
}

}  // namespace

// Without the two flags, broken text would come out with replacement characters and so name another file.
std::wstring widen(std::string_view text) {
  return converted<std::wstring>(text, [](const char* source, int length, wchar_t* target, int capacity) {
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, source, length, target, capacity);
  });
}

std::string narrow(std::wstring_view text) {
  return converted<std::string>(text, [](const wchar_t* source, int length, char* target, int capacity) {
    return ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, source, length, target, capacity, nullptr,
                                 nullptr);
  });
}

// `std::system_category` would give the words in the locale's code page.
Error last_system_error() {
  constexpr DWORD on_one_line = FORMAT_MESSAGE_MAX_WIDTH_MASK;
  const DWORD code = ::GetLastError();
  std::array<wchar_t, 512> words{};
  ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | on_one_line, nullptr, code, 0,
                   words.data(), words.size(), nullptr);
  std::string text = narrow(words.data());
  if (text.ends_with(' ')) text.pop_back();
  return Error(error_code::failure, text.empty() ? "Windows error " + std::to_string(code) : text);
}

}  // namespace vantorel::os
