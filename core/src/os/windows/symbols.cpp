#include "vantorel/core/symbols.h"

#include "os/windows/win32.h"

namespace vantorel {

const void* find_program_symbol(const std::string& name) {
  return reinterpret_cast<const void*>(::GetProcAddress(::GetModuleHandleW(nullptr), name.c_str()));
}

}  // namespace vantorel
