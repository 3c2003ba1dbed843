#pragma once

#include <cstdarg>
#include <string>

namespace vantorel {

/// `format_message` for arguments that are already in a list.
std::string format_arguments(const char* format, std::va_list arguments);

}  // namespace vantorel
