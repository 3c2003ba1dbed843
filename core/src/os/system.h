#pragma once

#include <string>

#include "vantorel/core/files.h"

// What the portable half of the operating-system layer needs from each system's folder.
namespace vantorel::os {

bool has_file_access(const std::string& path, FileAccess mode);

/// Renames in one step, over a file that is already there.
Error replace_file(const std::string& from, const std::string& to);

/// The temporary folder of a process without "TEMP".
std::string fallback_temp_folder();

std::string bundle_folder(const std::string& deliverable_name);

}  // namespace vantorel::os
