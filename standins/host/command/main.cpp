/*
 * Sends results to standard output, and progress and errors to standard error.
 */
#include "vantorel/standins/main.h"

#include <iostream>

#include "command.h"

int vantorel::program_main(const std::vector<std::string>& arguments) {
  return host::run_command(arguments, std::cout, std::cerr);
}
