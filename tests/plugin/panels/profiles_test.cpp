/*
 * Tests how installed film, print and camera profiles fill their lists, how a selection is found
 * again once a list has changed, and which table file the state then names. A typical test
 * installs profiles, creates an instance, presses a button that runs the fetcher, and looks at the
 * lists, the saved ids and the path in use. Films and cameras are remembered by id, while a print
 * medium can also be found from its position and the list's length at the time. The last test
 * starves a frame of memory while it loads a camera's table.
 */
#include <thread>

#include "panel_test.h"
#include "vantorel/testing/address_space_limit.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

constexpr char default_stock[] = "kodak-vision3-250d";
constexpr char paper[] = "Kodak Endura Glossy Paper";

class Profiles : public PanelTest {
 protected:
  /// `reference` is "/film", "/input/camera" or "/print_options/print_media".
  std::string file_in_use(host::Instance& instance, const std::string& reference) {
    // Builds the state anew at each call, so it shows the instance as it is now. A field that
    // holds no text throws and fails the test.
    return state_at(instance).at(reference + "/profile/local_path");
  }
};

TEST_F(Profiles, EmptyListsOfferADownloadThatFillsThem) {
  const auto instance = host().create_instance();
  // A reference into the instance, so the later checks see the list as the download left it.
  const host::Parameter& films = instance->parameter("profileList");
  const Texts buttons{"filmDownloadButton", "printDownloadButton", "cameraDownloadButton"};
  EXPECT_TRUE(instance->parameter(buttons[2]).hidden());
  instance->set("inputSource", "Choose Camera");
  EXPECT_THAT(films.options(), ElementsAre("Update Profiles"));
  EXPECT_EQ(films.hint(), "Check updates to download profiles");
  EXPECT_FALSE(films.enabled());
  // The entry that offers the update counts too, hence 1 for a list without stocks.
  EXPECT_EQ(instance->get<int>("number_of_profiles"), 1);
  EXPECT_THAT(instance->parameter("printProfileList").options(),
              ElementsAre("Linear", "Cineon Film Log", paper));
  for (const std::string& button : buttons) EXPECT_FALSE(instance->parameter(button).hidden());

  // Picked before the download, which brings the print list from three entries to four, so the
  // paper has to be found again.
  instance->set("printProfileList", paper);
  install_film(default_stock);
  // One button fills all three kinds of list: the print count and the camera vendors change below
  // as well.
  instance->press("filmDownloadButton");
  EXPECT_TRUE(films.enabled());
  EXPECT_EQ(instance->get<int>("number_of_profiles"), films.options().size());
  EXPECT_EQ(instance->get<std::string>("selected_film_profile"), default_stock);
  EXPECT_EQ(instance->get<int>("number_of_print_profiles"), 4);
  EXPECT_EQ(instance->chosen("printProfileList"), paper);
  EXPECT_THAT(instance->parameter("inputVendor").options(), ElementsAre("Select...", "Quillon"));
  for (const std::string& button : buttons) EXPECT_TRUE(instance->parameter(button).hidden());
}

TEST_F(Profiles, TheSavedStockDecidesWhereverItIsInTheList) {
  for (const char* id : {"x", "y"}) install_film(id);
  const auto instance = host().create_instance();
  instance->set("profileList", "Film y");
  // Picking from the list also records the stock's id, and the id is what finds the stock later.
  EXPECT_EQ(instance->get<std::string>("selected_film_profile"), "y");
  const host::Project project = instance->save();

  instance->press("updateButton");  // It installs stocks that come first.
  EXPECT_EQ(instance->chosen("profileList"), "Film y");
  EXPECT_EQ(host().create_instance(project)->chosen("profileList"), "Film y");

  // Restoring the id without a notification is enough for the state to use the other stock, while
  // the list keeps showing the old one until the plugin is notified.
  instance->parameter("selected_film_profile").restore({std::string("x")});
  EXPECT_THAT(file_in_use(*instance, "/film"), EndsWith("x.xmp"));
  EXPECT_EQ(instance->chosen("profileList"), "Film y");
  instance->notify("selected_film_profile", plugin_edit);
  EXPECT_EQ(instance->chosen("profileList"), "Film x");
}

TEST_F(Profiles, AStockThatWasNeverPickedOutlastsADownloadToo) {
  for (const char* id : {"x", "y"}) install_film(id);
  const auto instance = host().create_instance();
  // No stock was picked, so x is in use only for being first. Both the instance and this project
  // must keep it when the update puts other stocks ahead.
  const host::Project project = instance->save();

  instance->press("updateButton");
  // The backslash makes x the whole file name, so a stock whose name merely ends in x does not
  // pass.
  EXPECT_THAT(file_in_use(*instance, "/film"), EndsWith("\\x.xmp"));
  EXPECT_THAT(file_in_use(*host().create_instance(project), "/film"), EndsWith("\\x.xmp"));
}

TEST_F(Profiles, AStockThatThisMachineLacksStaysSaved) {
  install_film(default_stock);
  const auto instance = host().create_instance();
  EXPECT_NE(file_in_use(*instance, "/film"), "");
  // An id that no installed stock has. It must not be swapped for the stock that is there, so no
  // file is in use, and the id goes into the project unchanged.
  instance->set("selected_film_profile", std::string("rare"));
  instance->press("updateButton");
  EXPECT_EQ(file_in_use(*instance, "/film"), "");
  const host::Project project = instance->save();
  EXPECT_EQ(host().create_instance(project)->get<std::string>("selected_film_profile"), "rare");

  install_film("rare");
  instance->press("updateButton");
  EXPECT_EQ(instance->chosen("profileList"), "Film rare");

  // Choosing from the list does replace the id of a stock that is missing.
  const auto other = host().create_instance({{"selected_film_profile", {std::string("rarer")}}});
  other->set("profileList", "Film rare");
  EXPECT_EQ(other->get<std::string>("selected_film_profile"), "rare");
}

TEST_F(Profiles, AReplacedStockShowsOnceTheFetcherHasRun) {
  // Turns every colour into one grey under the same id, so the rendered level tells which version
  // of the file is in use.
  const auto install_flat = [&](float level) {
    install_film("x", [level](tools::Rgb) { return tools::Rgb{level, level, level}; });
  };
  install_flat(0);
  const auto instance = neutral_instance();
  instance->set("profileEnabled", true);
  const auto shows = [&](float level) {
    // The curve that undoes the stock's compression misses black and white by a thousandth or so.
    return is_near(render(*instance, Picture(2, 2, grey(0.5f))), Picture(2, 2, grey(level)), 2e-3f);
  };
  EXPECT_TRUE(shows(0));
  install_flat(1);
  // The new file alone changes nothing; the old table is rendered until the button has run the
  // fetcher.
  EXPECT_TRUE(shows(0));
  instance->press("updateButton");
  EXPECT_TRUE(shows(1));
}

TEST_F(Profiles, OnlyAPrintStockHasATargetWhite) {
  install_print("p");
  const auto instance = host().create_instance({{"printIndexISO", {1.0}}});
  const host::Parameter& white = instance->parameter("printIndexISO");
  instance->set("printProfileList", "Cineon Film Log");
  EXPECT_FALSE(white.enabled());
  // Greyed out for a medium that is no print stock, the control still keeps the project's value.
  EXPECT_EQ(white.value_at(0), host::Value(1.0));
  EXPECT_EQ(state_at(*instance).at("/print_options/cineon_print_space"), true);

  instance->set("printProfileList", "Print p");
  EXPECT_TRUE(white.enabled());
  // Picking a stock sets the target white back to 0.
  EXPECT_EQ(white.value_at(0), host::Value(0.0));
  instance->set("printIndexISO", 1.5);
  // Opening a project is not picking: the value of 1.5 set after the stock survives.
  const auto reopened = host().create_instance(instance->save());
  EXPECT_TRUE(reopened->parameter("printIndexISO").enabled());
  EXPECT_EQ(reopened->get<double>("printIndexISO"), 1.5);
  EXPECT_THAT(file_in_use(*reopened, "/print_options/print_media"), EndsWith("p.xmp"));
}

TEST_F(Profiles, ThePaperIsFoundInAListOfAnotherLength) {
  install_print("p");
  // Each project has a position and the length of the list it was saved with. The list here is
  // Linear, Cineon Film Log, Print p and the paper, which is always last.
  const struct {
    int position, count;
    const char* medium;
  } projects[] = {{2, 3, paper}, {5, 6, paper}, {2, 6, "Print p"}, {3, 6, "Linear"}, {-1, 4, "Linear"}};
  // Positions 2 of 3 and 5 of 6 were the last and so mean the paper, now at 3. Position 2 of 6 is
  // still Print p. Position 3 of 6 was not the last, so it must not become the paper that is at 3
  // now, and falls back on Linear, as -1 does.
  for (const auto& [position, count, medium] : projects) {
    const auto instance =
        host().create_instance({{"printProfileList", {position}}, {"number_of_print_profiles", {count}}});
    EXPECT_EQ(instance->chosen("printProfileList"), medium) << position << " of " << count;
  }
}

TEST_F(Profiles, APrintStockIsFoundAfterADownloadHasMovedIt) {
  for (const char* id : {"x", "y"}) install_print(id);
  const auto instance = host().create_instance();
  instance->set("printProfileList", "Print x");
  const host::Project project = instance->save();

  install_print("a");
  const auto reopened = host().create_instance(project);
  // Makes sure that the new stock did move Print x, or finding it again would prove nothing.
  EXPECT_NE(reopened->get<int>("printProfileList"), instance->get<int>("printProfileList"));
  EXPECT_EQ(reopened->chosen("printProfileList"), "Print x");
}

TEST_F(Profiles, InstancesMadeOnAnotherThreadDoNotTakeAMedium) {
  install_print("p");
  const auto instance = host().create_instance({{"printProfileList", {2}}});
  // Creates and drops instances until its destructor asks it to stop and joins it. Declared after
  // the instance it disturbs, it ends before that instance is destroyed.
  const std::jthread editor([&](const std::stop_token& stop) {
    while (!stop.stop_requested()) host().create_instance();
  });
  for (int frame = 0; frame < 10; ++frame)
    EXPECT_THAT(file_in_use(*instance, "/print_options/print_media"), EndsWith("p.xmp"));
}

TEST_F(Profiles, CameraListsFollowEachOther) {
  install_camera({"v", "Vendor"}, {"m1", "Model 1"}, {"m1-log", "Log"});
  // Two formats of one model share a label, so only their ids tell them apart.
  install_camera({"v", "Vendor"}, {"m2", "Model 2"}, {"m2-first", "Same"});
  install_camera({"v", "Vendor"}, {"m2", "Model 2"}, {"m2-second", "Same"});
  const auto instance = host().create_instance();
  // Sums up each list as "grey" if disabled, and otherwise as its first option and the selected
  // id. With nothing selected the text ends in the space between them.
  const auto lists = [&] {
    Texts views;
    for (const std::string name : {"inputVendor", "inputModel", "inputFormat"}) {
      const host::Parameter& list = instance->parameter(name);
      views.push_back(list.enabled() ? list.options().at(0) + ' ' + instance->get<std::string>(name + "Id")
                                     : "grey");
    }
    return views;
  };
  EXPECT_THAT(lists(), ElementsAre("grey", "grey", "grey"));
  instance->set("inputSource", "Choose Camera");
  EXPECT_THAT(lists(), ElementsAre("Select... ", "grey", "grey"));
  instance->set("inputVendor", "Vendor");
  // Picking a vendor also picks its first model and that model's first format.
  EXPECT_THAT(lists(), ElementsAre("Deselect v", "Deselect m1", "Deselect m1-log"));

  instance->set("inputModel", "Model 2");
  const std::string first = instance->get<std::string>("inputFormatId");
  // Set by index because the label fits both formats. Deselect is at 0, so this is the second of
  // them.
  instance->set("inputFormat", 2);
  // Which of the two equal labels comes first is left open; it only matters that the ids differ.
  EXPECT_THAT((Texts{first, instance->get<std::string>("inputFormatId")}),
              ::testing::UnorderedElementsAre("m2-first", "m2-second"));
  // The choice must not jump to the first entry with the same label.
  EXPECT_EQ(instance->get<int>("inputFormat"), 2);

  // Another source empties the lists but not the ids, so the model is back once the camera is.
  // Deselecting the vendor does clear them.
  instance->set("inputSource", "Rec.2020");
  EXPECT_THAT(instance->parameter("inputModel").options(), ElementsAre("Select..."));
  instance->set("inputSource", "Choose Camera");
  EXPECT_EQ(instance->chosen("inputModel"), "Model 2");
  instance->set("inputVendor", "Deselect");
  EXPECT_THAT(lists(), ElementsAre("Select... ", "grey", "grey"));
  EXPECT_EQ(instance->get<std::string>("inputFormatId"), "");
}

TEST_F(Profiles, ACamerasTableGoesWithItsFormat) {
  install_camera({"v", "Vendor"}, {"m", "Model"}, {"log", "Log"});
  // Three ways to lose the camera: deselecting the format, changing to another source, and an id
  // that no format has.
  const std::pair<const char*, host::Value> ways_out[] = {
      {"inputFormat", 0}, {"inputSource", 1}, {"inputFormatId", std::string("unknown")}};
  for (const auto& [name, value] : ways_out) {
    const auto instance = host().create_instance({{"cameraExposureComp", {1.5}}});
    instance->set("inputSource", "Choose Camera");
    instance->set("inputVendor", "Vendor");
    const Json state = state_at(*instance);
    EXPECT_EQ(state.at("/input/space.id"), "camera");
    EXPECT_THAT(state.at("/input/camera/profile/local_path").get<std::string>(), EndsWith("log.xmp"));
    // The control's 1.5 arrives as a quarter of that, 0.375.
    EXPECT_EQ(state.at("/input/camera/exposure/compensation"), 0.375);
    // The film's compression is off only while the camera's table is in use, and each way out must
    // turn it on again.
    EXPECT_EQ(state.at("/film/compression_enabled"), false);

    instance->set(name, value);
    EXPECT_EQ(file_in_use(*instance, "/input/camera"), "") << name;
    EXPECT_EQ(exported_state(*instance).at("/film/compression_enabled"), true) << name;
  }
}

// A camera's table of 2197 pixels a side, of one colour throughout, is a file of some kilobytes that decodes
// into 29 MB of pixels and then 77 MB of floats. With 16 MB to spare, the host has room for reading the file
// many times over but none for the table, whichever of its blocks is asked for first and whatever else the
// process maps meanwhile. The frame then fails as it would for want of the device's memory, rather than pass
// without its table; and once memory is back, the table is read again.
TEST_F(Profiles, AFrameFailsForWantOfMemoryForItsTable) {
  if (!AddressSpaceLimit::can_limit()) GTEST_SKIP() << "A sanitizer needs the address space.";
  // Three different channels, so that the result can only come from this table and a swapped pair
  // would show.
  constexpr tools::Rgb stock{0.25f, 0.5f, 0.75f};
  // The 13 sets the table's size: 13 cubed is 2197 pixels a side, or 4,826,809 pixels, which take
  // 29 MB at 6 bytes and 77 MB at 16.
  tools::ProfileInstaller(plugin_id, 13)
      .install_camera({"v", "Vendor"}, {"m", "Model"}, {"log", "Log"}, [&](tools::Rgb) { return stock; });
  const auto instance = neutral_instance();
  const Picture picture(2, 2, grey(0.5f));
  render(*instance, picture);  // Without the camera, so that the frame's kernels are ready.
  instance->set("inputSource", "Choose Camera");
  instance->set("inputVendor", "Vendor");
  host::Frame frame;
  {
    // Holds for this block alone, so the checks and the second render below have memory again.
    const AddressSpaceLimit limit(16 << 20);
    frame = instance->render(to_host(picture));
  }
  // As for want of the device's memory, whichever block of the table failed. A warning says so at most once
  // in a while, so whether one comes now is not the point.
  EXPECT_EQ(frame.status, host::status::memory);
  EXPECT_FALSE(frame.written);
  const std::vector<host::Message> messages = host().take_messages();
  // Stops the test here, since back() needs at least one message.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), error_message("bad allocation"));
  // The error has to be the last message, and whatever came before it may only be a warning.
  for (std::size_t i = 0; i + 1 < messages.size(); ++i) {
    EXPECT_EQ(messages[i].type, "OfxMessageWarning") << messages[i].text;
  }

  // The camera's colour, from a table that holds it to 16 bits.
  const Pixel rendered = render(*instance, picture).at(0, 0);
  EXPECT_TRUE(is_near(Pixel{rendered.r, rendered.g, rendered.b}, Pixel{stock[0], stock[1], stock[2]}, 1e-4f));
}

}  // namespace
}  // namespace vantorel::testing
