#include "tool.h"

int main(int count, char** arguments) {
  return vantorel::tools::tool_main({arguments + 1, arguments + count});
}
