/*
 * Starts the bundle's helper programs and shows their failures as messages of the effect. A Tool
 * holds the path and the launcher; use() checks the path and runs the caller's steps, and run()
 * starts the program. The LUT generator gets the state through a StateFile, which lives until the
 * program has ended. The profile fetcher gets only arguments, and the profile caches are cleared
 * after it.
 */
#include "external_tools.h"

#include <ctime>
#include <sstream>

#include "identity.h"
#include "vantorel/core/bundle.h"
#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"
#include "vantorel/user/launcher.h"
#include "vantorel/user/profile_cache.h"
#include "vantorel/user/state_file.h"

namespace vantorel::ofx {
namespace {

/// One start of a program, with the reports that go with it.
class Tool {
 public:
  Tool(const OFX::ImageEffect& effect, const char* report_prefix, const char* file_name)
      : effect_(effect),
        prefix_(report_prefix),
        path_(get_bundle_path() + "\\Contents\\apps\\" + file_name) {}

  /// Calls `steps` when the program is there.
  template <class Steps>
  void use(Steps steps) {
    // The guard covers the steps too, so that an exception from them, such as one while the state
    // file is written, ends as a message and does not reach the host.
    try {
      if (succeeds(launcher_.set_path(path_))) steps();
    } catch (const std::exception& exception) {
      report(exception.what());
    } catch (...) {
      report("unknown error");
    }
  }

  /// Reports a failure.
  bool succeeds(const Error& error) const {
    if (error) report(error.message() + " \n\nVantorel installation path: " + path_ + " \n\n");
    return !error;
  }

  // A failed start is reported but not returned, so the caller's next steps run either way.
  void run(std::vector<std::string> arguments) {
    launcher_.set_arguments(std::move(arguments));
    // The tools would otherwise inherit the host's scaling on top of their own.
    set_env_utf8("QT_SCALE_FACTOR", "1");
    succeeds(launcher_.run());
  }

 private:
  void report(const std::string& text) const {
    effect_.sendMessage(OFX::Message::eMessageError, prefix_ + text, prefix_ + text);
  }

  // Only borrowed, so the tool must not outlive the effect.
  const OFX::ImageEffect& effect_;
  std::string prefix_;
  std::string path_;
  platform::Launcher launcher_;
};

/// The state on disk until the end of the scope.
class StateFile {
 public:
  StateFile(const State& state, const platform::User& user)
      : path_(temp_folder_path() + user.container_name() + '_' + std::to_string(std::time(nullptr)) +
              ".vxpreset") {
    std::ostringstream json;
    // Each step runs only if those before it succeeded, and the first error is kept for the caller
    // to ask for.
    error_ = create_directories_checked(temp_folder_path());
    if (!error_) error_ = write_state_json(state, json, user);
    // Anyone can foresee the name, and the folder may be shared.
    if (!error_) error_ = write_new_private_file(path_, json.str());
  }
  // Two owners of one path would both remove the file.
  StateFile(const StateFile&) = delete;
  StateFile& operator=(const StateFile&) = delete;
  ~StateFile() {
    // After an error the file at this path may not be ours, so it is left alone.
    if (!error_) remove_file(path_);
  }

  const std::string& path() const { return path_; }
  const Error& error() const { return error_; }

 private:
  std::string path_;
  Error error_;
};

}  // namespace

void open_lut_generator(const OFX::ImageEffect& effect, const Edition& edition, const State& state) {
  Tool tool(effect, "LUT Generator: ", "CubeSmith.exe");
  tool.use([&] {
    const StateFile file(state, *edition.user);
    if (!tool.succeeds(file.error())) return;
    tool.run({"-c", edition.user->container_name(), "--title", "Vantorel LUT Generator", "--gpu-lib-path",
              to_system_path(get_default_library_path()), "--installation-path",
              to_system_path(get_bundle_path()), "--profile-state-file", to_system_path(file.path()),
              "--scale-mode-off"});
  });
}

void open_profile_fetcher(const OFX::ImageEffect& effect, const Edition& edition) {
  Tool tool(effect, "Profile fetcher: ", "StockCourier.exe");
  tool.use([&] {
    std::vector<std::string> arguments{"--container", edition.user->container_name(), "--title",
                                       identity::label(), "--scale-mode-off"};
    if (platform::profile_test_mode()) arguments.emplace_back("--published-mode");
    if (!edition.has(feature::print_media)) arguments.emplace_back("--disable-print-media");
    tool.run(std::move(arguments));
    // Follows the run, since the program may have changed the profiles on disk.
    clear_profile_caches();
  });
}

}  // namespace vantorel::ofx
