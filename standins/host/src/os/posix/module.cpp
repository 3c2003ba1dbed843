/*
 * Wraps dlopen, dlsym and dlclose: a failed load throws with the loader's own text, so a
 * constructed Module holds an open library until its destructor runs.
 */
#include "os/module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vantorel::host {

const char* Module::platform_folder() { return "Linux-x86-64"; }

Module::Module(const std::filesystem::path& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) throw std::runtime_error(::dlerror());
}

Module::~Module() { ::dlclose(handle_); }

void* Module::address_of(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace vantorel::host
