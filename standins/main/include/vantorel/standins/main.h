#pragma once

#include <string>
#include <vector>

namespace vantorel {

/// What a program that links `vantorel_main` defines in place of `main`. The arguments are in UTF-8 on every
/// system, and without the program's name.
int program_main(const std::vector<std::string>& arguments);

}  // namespace vantorel
