#include "vantorel/core/environment.h"

#include <shlobj.h>

#include <array>

#include "os/system.h"
#include "os/windows/win32.h"

// These use the process's own environment. Every C runtime keeps a copy, and the host's is not ours.
namespace vantorel {

std::optional<std::string> find_env_utf8(const std::string& name) {
  const std::wstring wide_name = os::widen(name);
  // Another thread may lengthen the value between two calls.
  for (std::wstring value(MAX_PATH, L'\0');;) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length =
        ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    if (length < value.size()) return os::narrow({value.data(), length});
    value.resize(length);
  }
}

void set_env_utf8(const std::string& name, const std::optional<std::string>& value) {
  ::SetEnvironmentVariableW(os::widen(name).c_str(), value ? os::widen(*value).c_str() : nullptr);
}

std::string os::fallback_temp_folder() {
  std::array<wchar_t, MAX_PATH + 2> buffer{};
  ::GetTempPathW(buffer.size(), buffer.data());
  std::string folder = narrow(buffer.data());
  if (folder.ends_with('\\')) folder.pop_back();
  return folder;
}

std::string local_app_data_folder() {
  std::array<wchar_t, MAX_PATH> folder{};
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder.data())))
    return {};
  return os::narrow(folder.data());
}

}  // namespace vantorel
