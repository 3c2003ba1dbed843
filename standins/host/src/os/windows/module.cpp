#include "os/module.h"

#include <windows.h>

#include <system_error>

namespace vantorel::host {

const char* Module::platform_folder() { return "Win64"; }

// The flag has Windows look beside the module for the libraries that it needs.
Module::Module(const std::filesystem::path& path)
    : handle_(::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
  if (handle_) return;
  const auto error = static_cast<int>(::GetLastError());
  throw std::filesystem::filesystem_error("cannot load", path,
                                          std::error_code(error, std::system_category()));
}

Module::~Module() { ::FreeLibrary(static_cast<HMODULE>(handle_)); }

void* Module::address_of(const char* name) const {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace vantorel::host
