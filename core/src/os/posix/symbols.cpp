#include "vantorel/core/symbols.h"

#include <dlfcn.h>

namespace vantorel {

const void* find_program_symbol(const std::string& name) { return ::dlsym(RTLD_DEFAULT, name.c_str()); }

}  // namespace vantorel
