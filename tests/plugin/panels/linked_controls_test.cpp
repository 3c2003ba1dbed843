/*
 * Checks how editing one parameter moves, switches or enables others on the same instance. Values
 * that live in parameters are read back directly, while those that only show in the plugin's state
 * are read from what the export button logs. Edits made with set have to trigger the links;
 * restore followed by a plugin_edit notice stores a value that must leave the linked parameters
 * alone.
 */
#include "panel_test.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;

class LinkedControls : public PanelTest {
 protected:
  std::vector<double> values(const Texts& names) const {
    std::vector<double> result;
    // Switches come back as 0 or 1, so sliders and switches share this helper.
    for (const std::string& name : names) result.push_back(number_in(instance->parameter(name).value_at(0)));
    return result;
  }

  // Built after the base constructor has opened the bundle, and anew for each test, so no edit
  // carries over.
  const std::unique_ptr<host::Instance> instance = neutral_instance();
};

TEST_F(LinkedControls, ColorHeadGangResetsTheFiltersAndMovesThemTogether) {
  const Texts filters{"slideColorHeadYellow", "slideColorHeadMagenta", "slideColorHeadCyan"};
  instance->set(filters[0], 10);
  EXPECT_THAT(values(filters), ElementsAre(10, 0, 0));
  // Turning this gang on drops the 10 to 0 at once, whereas the blur gang keeps unequal values.
  instance->set("colorHeadGang", true);
  EXPECT_THAT(values(filters), ElementsAre(0, 0, 0));
  for (int i = 0; i < 3; ++i) {
    // Each filter leads once with a new value, which shows that the link does not hang on one of
    // them.
    instance->set(filters[i], i + 1);
    EXPECT_THAT(values(filters), ElementsAre(i + 1, i + 1, i + 1));
  }
  instance->set("colorHeadImpact", 40);
  // The gang is still on, yet a plugin edit must not spread: magenta takes -7 and the others keep
  // 3.
  instance->parameter(filters[1]).restore({-7.0});
  instance->notify(filters[1], plugin_edit);
  instance->set("colorHeadGang", false);
  EXPECT_THAT(values(filters), ElementsAre(3, -7, 3));
}

TEST_F(LinkedControls, BlurGangWaitsForTheNextRadius) {
  const Texts radii{"blurRRadius", "blurGRadius", "blurBRadius"};
  // The gang is on by default and has to go off before one radius can differ.
  instance->set("blurGang", false);
  instance->set(radii[2], 10);
  instance->set("blurGang", true);
  EXPECT_THAT(values(radii), ElementsAre(4, 4, 10));
  instance->set(radii[1], 20);
  EXPECT_THAT(values(radii), ElementsAre(20, 20, 20));
}

TEST_F(LinkedControls, HalationThresholdsPushEachOther) {
  const Texts thresholds{"halationExposureThresholdLow", "halationExposureThresholdHigh"};
  instance->set(thresholds[0], 30);
  EXPECT_THAT(values(thresholds), ElementsAre(30, 80));
  // 90 passes the high threshold of 80 and takes it along; the later 20 pulls low down, so low
  // never ends above high.
  instance->set(thresholds[0], 90);
  EXPECT_THAT(values(thresholds), ElementsAre(90, 90));
  instance->set(thresholds[1], 20);
  EXPECT_THAT(values(thresholds), ElementsAre(20, 20));
}

TEST_F(LinkedControls, TheUserGetsOneMonitorViewAtATime) {
  const Texts views{"falseColorEnabled", "clippingColorsEnabled"};
  instance->set(views[0], true);
  instance->set(views[1], true);
  EXPECT_THAT(values(views), ElementsAre(0, 1));
  instance->set(views[0], true);
  EXPECT_THAT(values(views), ElementsAre(1, 0));
  instance->parameter(views[1]).restore({true});
  instance->notify(views[1], plugin_edit);
  EXPECT_THAT(values(views), ElementsAre(1, 1));
}

TEST_F(LinkedControls, MaskModesNeedTheirEffects) {
  for (const auto& [mask, effect] : {std::pair("bloomMaskMode", "bloomCorrectionEnabled"),
                                     std::pair("halationMaskMode", "halationEnabled")}) {
    // A new instance has the effect off, so its mask switch starts disabled.
    EXPECT_FALSE(host().create_instance()->parameter(mask).enabled());
    instance->set(effect, true);
    EXPECT_TRUE(instance->parameter(mask).enabled());
    instance->press("allDisableButton");
    EXPECT_FALSE(instance->parameter(mask).enabled());
  }
}

TEST_F(LinkedControls, ANewGateStartsOnItsFirstShape) {
  instance->set("overscanGateShapeShapeSelector", "Neat Rounded");
  instance->set("overscanGateSelector", "Super 16mm 1.66:1");
  EXPECT_EQ(instance->chosen("overscanGateShapeShapeSelector"), "Neat Normal");
  instance->set("overscanGateShapeShapeSelector", "Neat Sharp");
  const Json state = state_at(*instance);
  EXPECT_EQ(state.at("/overscan/id"), "film_gates_super_16mm_166");
  EXPECT_EQ(state.at("/overscan/gate_shape_id"), "film_gate_neat_Sharp");

  // Each gate offers four shapes, so the saved index 4 lies past the end of the list.
  const auto stale =
      host().create_instance({{"overscanGateSelector", {7}}, {"overscanGateShapeShapeSelector", {4}}});
  EXPECT_EQ(stale->chosen("overscanGateSelector"), "Super 35mm 1.37:1");
  EXPECT_EQ(stale->chosen("overscanGateShapeShapeSelector"), "Neat Normal");
}

TEST_F(LinkedControls, TheVignettesCentreTurnsWithHorizontalFilm) {
  const auto centre = [&] {
    const Json state = state_at(*instance);
    return host::Point{state.at("/vignette_options/position/coord/value0"),
                       state.at("/vignette_options/position/coord/value1")};
  };
  instance->set("vignettePosition", host::Point{0.5, 0.25});
  instance->set("overscanOrientation", "Horizontal");
  EXPECT_EQ(centre(), (host::Point{0.5, 0.25}));
  // Only with the stage enabled does (x, y) become (y, -x).
  instance->set("overscanEnabled", true);
  EXPECT_EQ(centre(), (host::Point{0.25, -0.5}));
  instance->set("overscanOrientation", "Vertical");
  EXPECT_EQ(centre(), (host::Point{0.5, 0.25}));
}

TEST_F(LinkedControls, TheExportNeedsNoFrameAfterItsOwnControls) {
  const auto options = [&] {
    // Unlike state_at, this renders no frame first.
    const Json state = exported_state(*instance);
    return Json{state.at("/export_options/options.resolution"),
                state.at("/export_options/enabled.camera_profile")};
  };
  EXPECT_EQ(options(), (Json{0, true}));
  instance->set("sizeSelector", 1);
  // The switch arrives inverted: on gives a false camera_profile.
  instance->set("exportDisableInputTransform", true);
  EXPECT_EQ(options(), (Json{1, false}));
}

}  // namespace
}  // namespace vantorel::testing
