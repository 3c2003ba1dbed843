/*
 * Checks how the plug-in starts the profile fetcher and the LUT generator, and what it tells the
 * user when it can't. A test presses a button on an instance, then reads the log of tool runs for
 * the command line and state that arrived, or the host's messages for the error. The fixture sets
 * the log's path in the environment before the test body runs, and the temporary folder is
 * examined for files left behind.
 */
#include <nlohmann/json.hpp>

#include "plugin_test.h"
#include "vantorel/core/files.h"
#include "vantorel/tools/tool_log.h"

namespace vantorel::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

class ExternalTools : public PluginTest {
 protected:
  std::vector<tools::ToolRun> runs() const { return tools::read_tool_log(log); }

  /// The full edition in another place, with the module linked and without the tools.
  std::string copy_of_bundle() const {
    const fs::path original = bundle_path("full");
    const fs::path copy = to_filesystem_path(folder().path()) / original.filename();
    fs::create_directories(copy / "Contents/apps");
    // Linking the module's folder leaves Contents/apps a real, empty folder in the copy, so a test
    // can put files there without touching the original bundle.
    fs::create_directory_symlink(original / "Contents/Linux-x86-64", copy / "Contents/Linux-x86-64");
    return copy;
  }

  static std::string report(const std::string& reason, const std::string& tool) {
    return reason + " \n\nVantorel installation path: " + tool + " \n\n";
  }

  const fs::path temp = to_filesystem_path(folder() / "temp");
  const std::string log = to_system_path(folder() / "tools.log");
  // Members are initialised in the order they are declared, so the log's path has to stand above
  // the variable that takes its value.
  const ScopedEnv log_variable{tools::tool_log_variable, log};
  // Unset here, so that the "1" expected in the log can't have come from the environment in which
  // the tests were started.
  const ScopedEnv scale_factor{"QT_SCALE_FACTOR", std::nullopt};
};

TEST_F(ExternalTools, FetcherGetsItsCommandLineFromEachEdition) {
  host().create_instance()->press("updateButton");
  // The first press comes before this change, so the two runs differ in both the edition and this
  // variable. What shows it is the last argument: --disable-print-media in the first run,
  // --published-mode in the second.
  const ScopedEnv test_mode("VANTOREL_TEST_MODE_PROFILES", "0");
  open(bundle_path("full")).create_instance()->press("updateButton");

  ASSERT_EQ(runs().size(), 2);
  EXPECT_THAT(runs()[0].arguments,
              ElementsAre("--container", plugin_id, "--title", "Vantorel Vexa Vegas 7.4.2",
                          "--scale-mode-off", "--disable-print-media"));
  EXPECT_EQ(runs()[0].scale_factor, "1");
  EXPECT_THAT(runs()[1].arguments,
              ElementsAre("--container", plugin_id, "--title", "Vantorel Vexa Vegas 7.4.2",
                          "--scale-mode-off", "--published-mode"));
}

TEST_F(ExternalTools, GeneratorGetsTheStateInAFileThatThenGoes) {
  const auto instance = open(bundle_path("full")).create_instance();
  instance->set("whitePoint", 75);
  instance->set("grainEnabled", false);
  render(*instance, Picture(2, 2));
  instance->press("exportButton");

  ASSERT_EQ(runs().size(), 1);
  EXPECT_THAT(
      runs()[0].arguments,
      ElementsAre("-c", plugin_id, "--title", "Vantorel LUT Generator", "--gpu-lib-path", "",
                  "--installation-path", bundle_path("full"), "--profile-state-file",
                  MatchesRegex(temp.string() + '/' + plugin_id + "_[0-9]+\\.vxpreset"), "--scale-mode-off"));
  // The log carries the state as text, so it can still be checked once the file that brought it is
  // gone.
  EXPECT_EQ(nlohmann::json::parse(runs()[0].state).at("state").at("expand").at("whites").at("value"), 75);
  EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(ExternalTools, GeneratorNeverWritesThroughALink) {
  const std::string victim = folder().write("victim", "precious");
  fs::create_directories(temp);
  const auto instance = open(bundle_path("full")).create_instance();
  // The number in the file's name is taken to be the time in seconds, so a link is laid for every
  // second of the next ten minutes. Whichever second the press falls in, the name is already in
  // use.
  for (std::time_t second = std::time(nullptr), last = second + 600; second < last; ++second) {
    fs::create_symlink(to_filesystem_path(victim),
                       temp / (plugin_id + ('_' + std::to_string(second)) + ".vxpreset"));
  }
  instance->press("exportButton");

  EXPECT_THAT(host().take_messages().at(0).text, StartsWith("LUT Generator: File exists \n\n"));
  EXPECT_THAT(runs(), IsEmpty());
  // Had the state been written through the link, it would have replaced this text.
  EXPECT_EQ(read_file(victim).value(), "precious");
}

TEST_F(ExternalTools, GeneratorIsNotStartedWithoutATemporaryFolder) {
  // The path leads through a regular file, so no folder can exist or be made there. That is the
  // "Not a directory" which the message has to pass on.
  const std::string blocked = folder().write("blocked", "a file where a folder should be") + "\\temp";
  const ScopedEnv unusable_temp("TEMP", blocked);
  open(bundle_path("full")).create_instance()->press("exportButton");

  EXPECT_THAT(host().take_messages(),
              ElementsAre(error_message(
                  "LUT Generator: " +
                  report("Not a directory", bundle_path("full") + "\\Contents\\apps\\CubeSmith.exe"))));
  EXPECT_THAT(runs(), IsEmpty());
}

TEST_F(ExternalTools, AToolThatIsMissingOrNoProgramIsReported) {
  const std::string bundle = copy_of_bundle();
  const std::string apps = bundle + "\\Contents\\apps\\";
  const auto instance = open(bundle).create_instance();
  instance->press("updateButton");
  EXPECT_THAT(
      host().take_messages(),
      ElementsAre(error_message(report("Profile fetcher: Unknown error", apps + "StockCourier.exe"))));

  // The file is now there but is no executable, so the expected error moves on to CreateProcess.
  // The state file must be gone after this failure too.
  ASSERT_FALSE(write_new_private_file(apps + "CubeSmith.exe", "No program"));
  instance->press("exportButton");
  EXPECT_THAT(host().take_messages().at(0).text,
              StartsWith("LUT Generator: Vantorel error: CreateProcess failed for "));
  EXPECT_TRUE(fs::is_empty(temp));
}

}  // namespace
}  // namespace vantorel::testing
