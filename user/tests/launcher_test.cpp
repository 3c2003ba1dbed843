/*
 * Starts child processes through `Launcher` and checks the arguments they receive, the two numbers
 * given to the completion handler and the errors returned. The last test runs the fetcher tool and
 * reads the databases that it fills.
 */
#include "vantorel/user/launcher.h"

#include "fixtures.h"
#include "vantorel/tools/tool_log.h"
#include "vantorel/user/profile_cipher.h"
#include "vantorel/user/profile_reader.h"
#include "vantorel/user/user.h"

namespace vantorel::platform {
namespace {

class Launching : public UserFolderTest {
 protected:
  Launching() { launcher.set_completion_handler(completion.AsStdFunction()); }

  testing::ScopedEnv log{tools::tool_log_variable, folder / "runs"};
  ::testing::MockFunction<void(int, int)> completion;
  // Declared after `completion`, so it is destroyed before the mock that its handler calls.
  Launcher launcher;
};

TEST_F(Launching, HandsEveryArgumentOverUnchanged) {
  // Quotes and trailing backslashes need escaping on a Windows command line: a lone backslash at
  // the end would escape the closing quote.
  const Texts arguments{"",          "two words", "\" & echo $HOME %PATH%",
                        "ends in\\", "\\\\\"",    "\xd0\xb6\xf0\x9f\x8e\x9e"};
  ASSERT_FALSE(launcher.set_path(CUBE_SMITH_PATH));
  // A rejected path leaves the earlier one in force, as the run below shows.
  EXPECT_EQ(launcher.set_path(folder / "absent.exe").value(), 602);
  launcher.set_arguments(arguments);
  EXPECT_CALL(completion, Call(::testing::Gt(0), 0));
  EXPECT_FALSE(launcher.run()) << "the tool rejects them, but its exit code does not count";
  EXPECT_EQ(tools::read_tool_log(folder / "runs").at(0).arguments, arguments);
}

TEST_F(Launching, ReportsAFileThatIsNoProgram) {
  const std::string path = folder.write("text.exe", "text");
  // The file exists, which is enough here; that it is no program shows only in `run`.
  ASSERT_FALSE(launcher.set_path(path));
  launcher.set_arguments({"a b", ""});
  EXPECT_CALL(completion, Call(-1, -1));
  const Error error = launcher.run();
  EXPECT_EQ(error.value(), 500);
  EXPECT_EQ(error.message(), "Vantorel error: CreateProcess failed for " + path + R"( "a b" "")");
}

TEST_F(Launching, TheFetcherFillsDatabasesThatAreAlreadyInUse) {
  // Opened before the fetcher has run and not reopened, so the later reads go through the same
  // storages.
  const User user("vexa", User::read_only);
  EXPECT_EQ(user.get_film_storage()->get_profiles(), Texts());

  ASSERT_FALSE(launcher.set_path(STOCK_COURIER_PATH));
  launcher.set_arguments(
      {"--container", "vexa", "--title", "T", "--scale-mode-off", "--disable-print-media"});
  EXPECT_CALL(completion, Call);
  ASSERT_FALSE(launcher.run());

  const film::Profile stock = user.get_film_storage()->get_profile("amberline-200d").value();
  EXPECT_EQ(mlut_read(user.base_folder() + stock.local_path, profile_data_key).value().luts.size(), 3U);
  EXPECT_EQ(user.get_print_storage()->get_profiles().size(), 1U);
  EXPECT_EQ(user.get_camera_storage()->get_formats("quillon", "quillon-q1").size(), 1U);
}

}  // namespace
}  // namespace vantorel::platform
