/*
 * Runs the command line on the probe bundle and judges it by its exit code, its text and the image
 * files it writes. `run` puts the bundle's path in front of the arguments and sends both output
 * streams into one string, which the tests then search.
 */
#include "command.h"

#include <gmock/gmock.h>

#include <sstream>

#include "image_files.h"
#include "vantorel/core/files.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel::host {
namespace {

using ::testing::HasSubstr;

class Command : public ::testing::Test {
 protected:
  int run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), PROBE_BUNDLE);
    // Without this, a complaint from an earlier run in the same test could satisfy a later check.
    output_.str("");
    return run_command(arguments, output_, output_);
  }

  // Declared before `input_`, whose initialiser already writes into it.
  testing::TemporaryFolder folder_;
  // A red pixel above a blue one.
  const std::string input_ = folder_.write("in.ppm", std::string("P6 1 2 255\n\x64\0\0\0\0\x28", 17));
  std::ostringstream output_;
};

TEST_F(Command, RendersNumberedFrames) {
  ASSERT_EQ(run({"--set", "gain=2", "--frames", "9-10", input_, folder_ / "out.###.png"}), 0)
      << output_.str();
  EXPECT_THAT(output_.str(), HasSubstr("[2/2]"));
  for (const char* name : {"out.009.png", "out.010.png"}) {
    const Picture picture = read_image(folder_ / name).picture;
    // Row 0 is the lowest, so the red pixel is at y 1. The gain of 2 turns its 100 into 200, and
    // the blue 40 into 80.
    EXPECT_FLOAT_EQ(picture.at(0, 1)[0], 200 / 255.0f);
    EXPECT_FLOAT_EQ(picture.at(0, 0)[2], 80 / 255.0f);
  }
}

TEST_F(Command, ListsTheParametersAfterTheEdits) {
  // The edits run in the order given: `reset` swaps 0.5,1 into 1,0.5 and picks the fast stock,
  // which the last edit undoes by choosing index 0.
  ASSERT_EQ(run({"--list", "--set", "centre=0.5,1", "--press", "reset", "--set", "stock=0"}), 0);
  EXPECT_THAT(output_.str(), HasSubstr("centre = 1,0.5 (-1,-1 to 1,1)"));
  EXPECT_THAT(output_.str(), HasSubstr("stock = \"Slow Stock\" (Slow Stock | Fast Stock)"));
  EXPECT_THAT(output_.str(), HasSubstr("Message: reset by user"));
}

TEST_F(Command, ExplainsEachFailure) {
  const std::string out = folder_ / "out.png";
  // The gain ends at 8 and the stock has the options 0 and 1, so 9 and 2 are refused.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--set", "gain=9"}, "outside the range"},
      {{"--set", "gain=1x"}, "not a valid number"},
      {{"--set", "stock=2"}, "no option"},
      {{"--press", "nothing"}, "no parameter"},
      {{"--host-name", "foreign"}, "status 4"},
      {{"--frames", "1-2", input_, out}, "need a #"},
      {{folder_ / "absent.png", out}, "cannot read"},
      {{input_, folder_ / "out.what"}, "no known image format"},
      {{"--set", "note=memory", input_, out}, "status 8"},
      {{"--set", "note=leak", input_, out}, "not released"},
  };
  for (const auto& [arguments, complaint] : cases) {
    EXPECT_NE(run(arguments), 0) << complaint;
    EXPECT_THAT(output_.str(), HasSubstr(complaint));
  }
  EXPECT_TRUE(check_file_access(out, FileAccess::exists)) << "a failed frame leaves no file";
}

}  // namespace
}  // namespace vantorel::host
