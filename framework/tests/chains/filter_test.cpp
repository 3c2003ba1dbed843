/*
 * Checks how a filter routes textures through its passes, using copies that record the label of
 * each target. As the passes only copy, the output must equal the source, or its resampled form
 * when the sizes differ, and the recorded labels reveal the path taken.
 */
#include "vantorel/framework/chains/filter.h"

#include <gmock/gmock.h>

#include <typeinfo>

#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;

/// A copy that notes the label of each texture that it writes.
class TracedPass : public PassKernel {
 public:
  explicit TracedPass(std::vector<std::string>& targets) : PassKernel(device()), targets_(targets) {}

 private:
  void setup(CommandEncoder&) override { targets_.push_back(get_destination()->get_desc().label); }

  std::vector<std::string>& targets_;
};

class FilterTest : public ::testing::Test {
 protected:
  FilterTest() {
    for (int i = 0; i < 3; ++i) filter.add(std::make_shared<TracedPass>(targets));
  }

  static constexpr char ping[] = "Filter[Test] ping texture";
  static constexpr char pong[] = "Filter[Test] pong texture";
  static constexpr char destination[] = "";

  const Picture picture = random_picture(5, 3);
  // Declared before the filter, so that it outlives the passes, which hold a reference to it.
  std::vector<std::string> targets;
  Filter filter{device(), "Test"};
};

TEST_F(FilterTest, AlternatesScratchAndSavesTheLastCopy) {
  EXPECT_TRUE(is_near(render(filter, picture), picture, 0));
  EXPECT_THAT(targets, ElementsAre(ping, pong, destination));
}

TEST_F(FilterTest, SkipsWhatIsSwitchedOff) {
  // There are three passes, so index 3 is just past the end; like a null kernel, it is refused
  // with false.
  EXPECT_FALSE(filter.set_enable(3, false));
  EXPECT_FALSE(filter.set_enable(nullptr, false));
  EXPECT_TRUE(filter.set_enable(filter.items()[1].kernel, false));
  EXPECT_TRUE(is_near(render(filter, picture), picture, 0));
  EXPECT_THAT(targets, ElementsAre(ping, pong));
}

TEST_F(FilterTest, RunsInPlaceAndStillCopiesWithEverythingOff) {
  filter.process(upload(picture), blank_texture(5, 3), true);
  EXPECT_THAT(targets, ElementsAre(destination, destination, destination));

  // With no pass left to run, the filter itself must still bring the source to the destination.
  for (int i = 0; i < 3; ++i) filter.set_enable(i, false);
  filter.process(upload(picture), blank_texture(5, 3), true);
  EXPECT_TRUE(is_near(download(filter.get_destination()), picture, 0));
}

// All three passes stay in scratch textures of the source's size, and the scaling from 5 by 3 to 9
// by 7 comes after them.
TEST_F(FilterTest, ProcessesASmallSourceAtItsOwnSize) {
  EXPECT_TRUE(is_near(render(filter, picture, 9, 7), model::resampled(picture, 9, 7), 1e-5f));
  EXPECT_THAT(targets, ElementsAre(ping, pong, ping));
}

TEST(Filter, GoesByItsTypeWithoutAName) {
  std::vector<std::string> targets;
  Filter nameless(device());
  nameless.add(std::make_shared<TracedPass>(targets));
  // The differing size sends the only pass to a scratch texture, whose label carries the filter's
  // name.
  render(nameless, random_picture(2, 2), 3, 3);
  EXPECT_THAT(targets, ElementsAre(std::string("Filter[") + typeid(Filter).name() + "] ping texture"));
}

}  // namespace
}  // namespace vantorel::testing
