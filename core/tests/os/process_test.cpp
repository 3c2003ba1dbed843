/*
 * Starts the child program, which writes what it sees into a report file, and compares that report
 * with the arguments passed or the variables set. The variables are set in this process, from
 * which the child inherits them.
 */
#include "vantorel/core/process.h"

#include <gmock/gmock.h>

#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel {
namespace {

using ::testing::EndsWith;
using testing::ScopedEnv;
using ::testing::StartsWith;

class Process : public ::testing::Test {
 protected:
  std::string run_child(const std::vector<std::string>& arguments = {}) const {
    const std::string report = folder_ / "report";
    const ScopedEnv destination("CHILD_REPORT", report);
    // The child only creates a new file, so an old report would make its write fail and then be
    // read as the new one.
    remove_file(report);
    EXPECT_TRUE(run_process(CHILD_PROGRAM, arguments));
    // The child sleeps 20 ms before it writes, so a run_process() that did not wait would give "no
    // report" here.
    return read_file(report).value_or("no report");
  }

  const testing::TemporaryFolder folder_;
};

TEST_F(Process, PassesArgumentsUnchangedAndWaits) {
  const std::vector<std::string> arguments{"two words", "",     "\"quoted\"",
                                           "a b\\",     "\\\"", "$(a); %PATH% & `b`"};
  std::string lines = "\n";
  for (const std::string& argument : arguments) lines += argument + '\n';
  EXPECT_THAT(run_child(arguments), EndsWith(lines));
}

TEST_F(Process, ReportsAProgramThatCannotStart) {
  EXPECT_FALSE(run_process(folder_ / "missing.exe", {}));
  EXPECT_FALSE(run_process(folder_.write("text.exe", "no program"), {}));
}

TEST_F(Process, FindsItsLogFileAndTemporaryFolderInTheEnvironment) {
  const ScopedEnv temp("TEMP", "T:\\t\xc3\xa9mp");
  const ScopedEnv log("VANTOREL_LOGFILE", "own.txt");
  // The log name is taken as it stands, while the temporary folder gains a closing backslash.
  EXPECT_EQ(run_child(), "own.txt\nT:\\t\xc3\xa9mp\\\n");
  set_env_utf8("VANTOREL_LOGFILE", std::nullopt);
  EXPECT_THAT(run_child(), StartsWith("T:\\t\xc3\xa9mp\\VantorelPluginLog.txt\n"));
  set_env_utf8("TEMP", std::nullopt);
  EXPECT_THAT(run_child(), StartsWith("\\tmp\\VantorelPluginLog.txt\n"));
}

}  // namespace
}  // namespace vantorel
