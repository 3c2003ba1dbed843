#pragma once

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace vantorel::testing {

/// Lowers the limit of the process's address space to what it maps now and `headroom` more, so that any
/// larger allocation fails, until it is destroyed.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::size_t headroom) {
    getrlimit(RLIMIT_AS, &previous_);
    rlimit lowered = previous_;
    lowered.rlim_cur = mapped_bytes() + headroom;
    setrlimit(RLIMIT_AS, &lowered);
  }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &previous_); }

  /// A sanitizer maps its shadow memory as it goes, and fails for want of it.
  static bool can_limit() {
    return dlsym(RTLD_DEFAULT, "__asan_init") == nullptr && dlsym(RTLD_DEFAULT, "__tsan_init") == nullptr;
  }

 private:
  static std::size_t mapped_bytes() {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  }

  rlimit previous_{};
};

}  // namespace vantorel::testing
