#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "vantorel/core/error.h"

// What the files of this folder share.
namespace vantorel::os {

/// As `utf8_to_wide` and `wide_to_utf8`, in the character type that Windows declares.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

/// The calling thread's last error, in the user's language.
Error last_system_error();

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

}  // namespace vantorel::os
