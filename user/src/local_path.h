#pragma once

#include <string_view>

namespace vantorel {

/// Whether a record's `local_path`, appended to a folder, names something inside that folder.
bool stays_inside_folder(std::string_view local_path);

}  // namespace vantorel
