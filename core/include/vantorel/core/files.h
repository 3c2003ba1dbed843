#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "vantorel/core/error.h"

// Paths are UTF-8 strings joined with backslashes on every system, because databases store them and cache
// names hash them. They take the system's own form only where they leave the plug-in.
namespace vantorel {

/// The path as another library or program on this system needs it, still in UTF-8.
std::string to_system_path(std::string path);
/// The path for `std::filesystem` and the file streams.
std::filesystem::path to_filesystem_path(const std::string& path);

enum class FileAccess { exists = 0, read = 4, read_write = 6 };

/// Works for folders too. Every failure is `error_code::no_file_access`.
Error check_file_access(const std::string& path, FileAccess mode);

/// Creates the folder and its missing parents.
Error create_directories_checked(const std::string& path);

/// The bytes of a regular file.
Expected<std::string> read_file(const std::string& path);

/// Creates a file for its owner alone. Fails on anything that is already there, a link included, and leaves
/// no file of its own behind when it fails.
Error write_new_private_file(const std::string& path, std::string_view bytes);

/// Creates or replaces a file so that no reader, in any process, ever sees it half written.
Error write_file_atomically(const std::string& path, std::string_view bytes);

/// Deletes a file if it is there.
void remove_file(const std::string& path) noexcept;

}  // namespace vantorel
