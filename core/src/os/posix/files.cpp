#include "vantorel/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "os/system.h"

namespace vantorel {
namespace {

Error last_system_error() { return Error(error_code::failure, std::system_category().message(errno)); }

Error write_all(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return last_system_error();
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fsync(file) == 0 ? Error() : last_system_error();
}

}  // namespace

std::string to_system_path(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::filesystem::path to_filesystem_path(const std::string& path) { return to_system_path(path); }

bool os::has_file_access(const std::string& path, FileAccess mode) {
  static_assert(static_cast<int>(FileAccess::exists) == F_OK && static_cast<int>(FileAccess::read) == R_OK &&
                static_cast<int>(FileAccess::read_write) == (R_OK | W_OK));
  return ::access(to_system_path(path).c_str(), static_cast<int>(mode)) == 0;
}

Error os::replace_file(const std::string& from, const std::string& to) {
  return std::rename(to_system_path(from).c_str(), to_system_path(to).c_str()) == 0 ? Error()
                                                                                    : last_system_error();
}

Error write_new_private_file(const std::string& path, std::string_view bytes) {
  const int file =
      ::open(to_system_path(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file < 0) return last_system_error();
  Error error = write_all(file, bytes);
  ::close(file);
  if (error) remove_file(path);
  return error;
}

}  // namespace vantorel
