#include "vantorel/core/files.h"

#include <fstream>
#include <random>

#include "os/system.h"

namespace vantorel {
namespace {

Error no_access_to(const std::string& path) {
  return Error(
      error_code::no_file_access,
      format_error_message("File %s could not be found or has no certain permissions", path.c_str()));
}

}  // namespace

Error check_file_access(const std::string& path, FileAccess mode) {
  return os::has_file_access(path, mode) ? Error() : no_access_to(path);
}

Error create_directories_checked(const std::string& path) {
  std::error_code code;
  std::filesystem::create_directories(to_filesystem_path(path), code);
  return code ? Error(error_code::failure, code.message()) : Error();
}

Expected<std::string> read_file(const std::string& path) try {
  const std::filesystem::path file = to_filesystem_path(path);
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) return Unexpected(no_access_to(path));

  // The size comes from the open file, as another process may replace the one under this name.
  std::ifstream stream(file, std::ios::binary | std::ios::ate);
  const std::streamsize size = stream.tellg();
  if (size < 0) return Unexpected(no_access_to(path));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!stream.seekg(0).read(bytes.data(), size)) return Unexpected(no_access_to(path));
  return bytes;
} catch (...) {
  return Unexpected(current_exception_error());
}

Error write_file_atomically(const std::string& path, std::string_view bytes) {
  const std::string draft = path + '.' + std::to_string(std::random_device()()) + ".tmp";
  if (Error error = write_new_private_file(draft, bytes)) return error;
  Error error = os::replace_file(draft, path);
  if (error) remove_file(draft);
  return error;
}

void remove_file(const std::string& path) noexcept {
  try {
    std::filesystem::remove(to_filesystem_path(path));
  } catch (const std::exception&) {
    // Callers are cleaning up and have no better way to be rid of the file.
  }
}

}  // namespace vantorel
