#include <iostream>

#include "command.h"

int main(int argc, char** argv) {
  return vantorel::host::run_command({argv + 1, argv + argc}, std::cout, std::cerr);
}
