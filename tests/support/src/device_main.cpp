#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "vantorel/core/environment.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  if (vantorel::find_env_utf8("OCLGRIND_LOG")) {
    // Oclgrind corrupts its heap when static destructors call it: its thread-local state is gone by then.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
