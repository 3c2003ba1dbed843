#pragma once

#include <filesystem>

namespace vantorel::host {

/// A loaded shared library, whose symbols stay out of other libraries' sight.
class Module {
 public:
  /// The folder below a bundle's "Contents" that holds the module for this system.
  static const char* platform_folder();

  explicit Module(const std::filesystem::path& path);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module();

  /// Null when the module does not export it.
  template <class Function>
  Function* find(const char* name) const {
    return reinterpret_cast<Function*>(address_of(name));
  }

 private:
  void* address_of(const char* name) const;

  void* handle_;
};

}  // namespace vantorel::host
