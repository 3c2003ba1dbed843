#pragma once

#include <optional>
#include <string>

namespace vantorel {

/// The variable's value, or nothing when it is not set.
std::optional<std::string> find_env_utf8(const std::string& name);
/// The variable's value; empty when it is not set.
std::string get_env_utf8(const std::string& name);
/// Sets the variable for this process and its later children; without a value it is unset.
void set_env_utf8(const std::string& name, const std::optional<std::string>& value);

/// The temporary folder as it is at the first call, with a trailing backslash.
const std::string& temp_folder_path();
/// Where the user's applications keep their data; empty when the system cannot tell.
std::string local_app_data_folder();

}  // namespace vantorel
