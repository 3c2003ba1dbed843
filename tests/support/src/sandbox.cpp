/*
 * Ties a scratch folder and a changed environment variable to the lifetime of an object, whose
 * destructor removes the one or puts back the other.
 */
#include "vantorel/testing/sandbox.h"

#include <fstream>
#include <random>

#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"

namespace vantorel::testing {

TemporaryFolder::TemporaryFolder()
    : path_(temp_folder_path() + "vexa t\xc3\xa9st " + std::to_string(std::random_device()())) {
  std::filesystem::create_directories(to_filesystem_path(path_));
}

TemporaryFolder::~TemporaryFolder() {
  // A destructor must not throw, so a failed removal leaves the folder behind silently.
  std::error_code ignored;
  std::filesystem::remove_all(to_filesystem_path(path_), ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::string_view bytes) const {
  std::string path = *this / name;
  const std::filesystem::path file = to_filesystem_path(path);
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, before the path is returned.
  std::ofstream(file, std::ios::binary) << bytes;
  return path;
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(find_env_utf8(name_)) {
  set_env_utf8(name_, value);
}

ScopedEnv::~ScopedEnv() { set_env_utf8(name_, previous_); }

}  // namespace vantorel::testing
