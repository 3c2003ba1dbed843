/*
 * Runs the probe plug-in inside the test host and checks what the two see of each other. The
 * `Layer` tests run twice, with an old and a new kind of host, and share a fixture that sets up
 * the host and one instance. They act on that instance and compare the pictures, values, messages
 * or statuses that come back. The host also records broken rules, which the fixture checks after
 * each test.
 */
#include <gmock/gmock.h>

#include <thread>

#include "vantorel/host/host.h"

namespace vantorel::host {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every pixel differs, and is exact at 8 bits.
Picture ramp() {
  Picture picture(5, 3);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.at(x, y) = {x / 255.0f, y / 255.0f, 1, 1};
  return picture;
}

class Layer : public ::testing::TestWithParam<bool> {
 protected:
  // A test that breaks rules on purpose has to take its violations itself, or it fails here.
  void TearDown() override { EXPECT_THAT(host_.take_violations(), IsEmpty()); }

  std::vector<std::string> said() {
    std::vector<std::string> texts;
    for (const Message& message : host_.take_messages()) texts.push_back(message.text);
    return texts;
  }

  // The order of these members matters: the host is built from `old_` and creates the instance,
  // which is destroyed before it.
  const bool old_ = GetParam();
  Host host_{PROBE_BUNDLE, {.old = old_}};
  std::unique_ptr<Instance> probe_ = host_.create_instance();
};

INSTANTIATE_TEST_SUITE_P(Hosts, Layer, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "old" : "new"; });

TEST_P(Layer, DescribesTheEffect) {
  EXPECT_EQ(host_.identity().identifier, "com.vantorel.probe");
  EXPECT_EQ(host_.identity().minor_version, 3u);
  EXPECT_THAT(host_.describe().properties().all<std::string>("OfxImageEffectPropSupportedPixelDepths"),
              ElementsAre("OfxBitDepthFloat", "OfxBitDepthByte"));
  EXPECT_FALSE(host_.describe(filter_context).has("size"));

  const Effect& effect = host_.describe(general_context);
  // The hint of the option `Small` is appended to the parameter's own, while `Large` has none and
  // adds nothing.
  EXPECT_EQ(effect.parameter("size").hint(), "Size\n\nSmall: 17");
  EXPECT_EQ(effect.parameter("gain").properties().get<double>("OfxParamPropDisplayMax"), 4);
  EXPECT_EQ(effect.parameter("centre").default_value(), Value(Point{0.25, -0.5}));
  EXPECT_EQ(effect.parameter("flag").animates(), !old_);
  if (old_) return;
  EXPECT_THAT(effect.properties().all<int>("OfxPropVersion"), ElementsAre(2, 3, 4, 5));
  EXPECT_EQ(effect.parameter("gain").properties().get<std::string>("OfxPropLongLabel"), "The Gain");
  EXPECT_EQ(effect.parameter("centre").properties().get<int>("kOfxParamPropUseHostOverlayHandle"), 1);
}

TEST_P(Layer, TakesChangesWithinChanges) {
  // The new default of 3 from the probe's constructor reaches only the new host. The old one keeps
  // the described 1.
  EXPECT_EQ(probe_->parameter("gain").default_value(), Value(old_ ? 1.0 : 3.0));
  probe_->set_key("gain", 10, 4);
  probe_->notify("Source", "OfxChangeUserEdited", "OfxTypeClip");
  probe_->press("reset");
  // The clip's change brings no message. `reset` speaks before it sets anything, and the note
  // comes last because the change of the stock is what sets it.
  EXPECT_THAT(said(), ElementsAre("gain by user", "reset by user", "gain by plug-in", "centre by plug-in",
                                  "flag by plug-in", "stock by plug-in", "note by plug-in"));
  EXPECT_EQ(probe_->parameter("gain").setting(), Setting{1.0});
  EXPECT_TRUE(probe_->parameter("gain").hidden());
  EXPECT_EQ(probe_->get<Point>("centre"), (Point{-0.5, 0.25}));
  EXPECT_TRUE(probe_->get<bool>("flag"));
  EXPECT_EQ(probe_->get<std::string>("note"), "fast");
  EXPECT_THROW(probe_->press("mistake"), ActionFailed) << "a parameter fetched as the wrong type";
}

TEST_P(Layer, ReopensAStringChoiceByItsIndex) {
  probe_->set("stock", "Fast Stock");
  Project project = probe_->save();
  const auto reopened = host_.create_instance(project);
  EXPECT_THAT(reopened->parameter("stock").options(), ElementsAre("Slow Stock", "Fast Stock"));
  EXPECT_EQ(reopened->save(), project);
  // The options have the indices 0 and 1, so these two lie just outside, and the first option has
  // to stand in.
  for (const int stale : {-1, 2}) {
    project["stock"].value = stale;
    EXPECT_EQ(host_.create_instance(project)->chosen("stock"), "Slow Stock");
  }
}

TEST_P(Layer, RendersEveryLayout) {
  const RenderOptions cases[] = {
      {},
      {.source = {.padding = 12}, .output = {.padding = 32, .top_down = true}, .origin_x = -7, .origin_y = 9},
      {.source = {.depth = Depth::uint8, .padding = 3, .top_down = true}, .output = {.depth = Depth::uint8}},
  };
  // The pictures match only at a gain of 1, which the instance still has even where its default is
  // now 3.
  for (const RenderOptions& options : cases) EXPECT_EQ(probe_->render(ramp(), options).picture, ramp());

  probe_->set_key("gain", 10, 2);
  probe_->set_key("gain", 20, 4);
  // Blue is 1 in the ramp, so it comes out as the gain itself. Between the keys the gain is
  // linear: 12.5 is a quarter of the way from 10 to 20, so 2 + 0.25 * 2 = 2.5. Outside them the
  // nearest key holds.
  for (const auto& [time, gain] : {std::pair(0.0, 2.0f), {12.5, 2.5f}, {30.0, 4.0f}})
    EXPECT_EQ(probe_->render(ramp(), {.time = time}).picture.at(0, 0)[2], gain);
}

TEST_P(Layer, PassesTheHostsQueueAndATextWithPercentSigns) {
  char queue[] = "100%s %n";
  probe_->render(ramp(), {.opencl_queue = queue});
  // The probe reads the queue as text and sends it as a message, which the percent signs must
  // survive unchanged. With the old host the probe sees no queue and says nothing.
  EXPECT_EQ(said(), old_ ? std::vector<std::string>() : std::vector<std::string>{queue});
}

TEST_P(Layer, TurnsExceptionsIntoStatusesAndReleasesTheImages) {
  const struct {
    const char* order;
    RenderOptions options;
    int status;
  } cases[] = {{"memory", {}, 8},
               {"odd exception", {}, 1},
               {"", {.output = {.missing = true}}, 1},
               {"", {.source = {.components = Components::rgb}}, 5},
               {"", {}, 0}};
  // The last case shows that the instance still renders after the failures, and `TearDown` would
  // report an image left unreleased.
  for (const auto& c : cases) {
    probe_->set("note", c.order);
    EXPECT_EQ(probe_->render(ramp(), c.options).status, c.status) << c.order;
  }
}

TEST_P(Layer, IsCaughtBreakingTheRules) {
  const std::pair<const char*, const char*> cases[] = {{"set", "gain was set during a render"},
                                                       {"hide", "written during a render"},
                                                       {"padding", "padding of Output"},
                                                       {"source", "source image was changed"},
                                                       {"leak", "not released"}};
  for (const auto& [order, violation] : cases) {
    probe_->set("note", order);
    probe_->render(ramp(), {.output = {.padding = 4}});
    EXPECT_THAT(host_.take_violations(), ElementsAre(HasSubstr(violation)));
  }
}

TEST_P(Layer, RendersOnSeveralThreadsDuringEdits) {
  const auto other = host_.create_instance();
  const auto render = [](Instance* instance) {
    for (int frame = 0; frame < 50; ++frame) EXPECT_EQ(instance->render(ramp()).status, status::ok);
  };
  // There are two instances because the probe allows one render at a time in each. The threads
  // join as they go out of scope, before `other` is destroyed.
  const std::jthread first(render, probe_.get()), second(render, other.get());
  for (int edit = 0; edit < 50; ++edit) probe_->set("gain", edit % 8);
}

TEST(Module, LoadsAgainAfterARefusalAndAfterUnloading) {
  EXPECT_EQ(Host(PROBE_BUNDLE, {.name = "foreign"}).load(), 4);
  Host host(PROBE_BUNDLE);
  for (int round = 0; round < 2; ++round) {
    // The temporary instance is gone at the end of this statement, so it is not alive when the
    // host unloads.
    EXPECT_EQ(host.create_instance()->render(ramp()).picture, ramp());
    EXPECT_EQ(host.send("SomeFutureAction"), 14);
    host.unload();
  }
  EXPECT_THAT(host.take_violations(), IsEmpty());
}

}  // namespace
}  // namespace vantorel::host
