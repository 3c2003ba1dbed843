// Reports what a new process sees, one item a line, into the file that "CHILD_REPORT" names: its log file,
// its temporary folder and its arguments.
#include <chrono>
#include <thread>

#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"
#include "vantorel/core/log.h"

int main(int argc, char** argv) {
  using namespace vantorel;
  std::string report = log_file_path() + '\n' + temp_folder_path() + '\n';
  for (int i = 1; i < argc; ++i) report += std::string(argv[i]) + '\n';
  // A parent that does not wait finds no report.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return write_new_private_file(get_env_utf8("CHILD_REPORT"), report).value();
}
