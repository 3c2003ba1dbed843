#pragma once

#include <string>

namespace vantorel {

/// The address of a symbol that the running program exports, or null.
const void* find_program_symbol(const std::string& name);

}  // namespace vantorel
