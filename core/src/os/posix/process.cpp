#include "vantorel/core/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "vantorel/core/files.h"

namespace vantorel {
namespace {

/// Keeps the host's open files out of the child, the standard streams aside.
class SpawnActions {
 public:
  SpawnActions() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }

  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

}  // namespace

std::optional<int> run_process(const std::string& path, const std::vector<std::string>& arguments) {
  std::string program = to_system_path(path);
  std::vector<char*> argv{program.data()};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), SpawnActions().get(), nullptr, argv.data(), environ) != 0) {
    return std::nullopt;
  }
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
  return child;
}

}  // namespace vantorel
