/*
 * Checks the plugin's declared parameters, and the way their values reach the generator's state,
 * against the table of rows, once for the standard and once for the full edition. Helper functions
 * put a host parameter back into the wording of the table's label and kind columns, so that a
 * declaration is compared as plain text. The tests walk the same rows, use the first word of the
 * kind to decide what to set, and look up the field in the state. The fixture opens the edition's
 * bundle before a test asks for an effect or an instance.
 */
#include <set>
#include <sstream>

#include "panel_test.h"
#include "parameter_table.h"

namespace vantorel::testing {
namespace {

using host::Kind;

// The bar is left out as long as the result is empty, so {"", "a"} gives "a" but {"a", "", "b"}
// gives "a||b".
std::string joined(const Texts& texts) {
  std::string result;
  for (const std::string& text : texts) result += (result.empty() ? "" : "|") + text;
  return result;
}

// Lists all elements of a property, so a point's two coordinates read "0,0". Ten digits let a
// double of 2147483647 appear in full, which the range check in kind_of compares as text; the
// stream's usual six would give 2.14748e+09.
std::string numbers(const host::Parameter& parameter, const std::string& property) {
  std::ostringstream text;
  text.precision(10);
  for (const host::Element& number : parameter.properties().elements("OfxParamProp" + property)) {
    if (text.tellp() > 0) text << ',';
    std::visit([&](const auto& value) { text << value; }, number);
  }
  return text.str();
}

std::string labels_of(const host::Parameter& parameter) {
  const Texts labels{parameter.label(), parameter.properties().get<std::string>("OfxPropShortLabel"),
                     parameter.properties().get<std::string>("OfxPropLongLabel")};
  // Three equal labels shrink to one text, as in the table, while A, A and B give "A|A|B".
  return std::ranges::count(labels, labels[0]) == 3 ? labels[0] : joined(labels);
}

// The first word matters beyond the comparison: other tests pick their rows by "switch" and
// "choice".
std::string kind_of(const host::Parameter& parameter) {
  const auto property = [&](const char* name) { return numbers(parameter, name); };
  // Gives "5 in 0..100", or just "5" if the maximum is the largest int, which counts as no range.
  // The displayed range has no place in the text, so it is checked here to equal the real one.
  const auto ranged = [&] {
    EXPECT_EQ(property("DisplayMin") + property("DisplayMax"), property("Min") + property("Max"));
    return property("Default") +
           (property("Max") == "2147483647" ? "" : " in " + property("Min") + ".." + property("Max"));
  };
  switch (parameter.kind()) {
    case Kind::group:
      return property("GroupOpen") == "1" ? "group open" : "group closed";
    case Kind::real:
      EXPECT_EQ(property("DoubleType"), "OfxParamDoubleTypeScale");
      return "slider " + ranged() + " by " + property("Increment");
    case Kind::point:
      return "point " + ranged() + " by " + property("Increment") +
             (parameter.properties().get<int>("kOfxParamPropUseHostOverlayHandle") ? ", with handle" : "");
    case Kind::integer:
      return "integer " + ranged();
    case Kind::boolean:
      return property("Default") == "1" ? "switch on" : "switch off";
    case Kind::choice:
      // The text leaves out a choice's default, so one other than the first option has to fail
      // here.
      EXPECT_EQ(property("Default"), "0");
      // A list that is declared empty gives "choice" without a space after it. The test of indices
      // outside a list relies on that space to find the fixed lists.
      return parameter.options().empty() ? "choice" : "choice " + joined(parameter.options());
    case Kind::text:
      return "text" + property("Default");
    default:
      return "button";
  }
}

// The remarks come in a fixed order, because the table's text is compared as a whole.
std::string oddities_of(const host::Parameter& parameter) {
  std::string text = parameter.hidden() ? ", hidden" : "";
  if (!parameter.enabled()) text += ", greyed out";
  if (!parameter.has_value()) return text;
  if (numbers(parameter, "EvaluateOnChange") == "0") text += ", no render";
  const bool is_number = parameter.properties().has("OfxParamPropMin");
  // Numbers are expected to animate and other values not to, so only a departure from that is
  // mentioned. Having a minimum is what marks a number.
  if (parameter.animates() != is_number) text += is_number ? ", not animated" : ", animated";
  return text;
}

class EitherEdition : public PanelTest, public ::testing::WithParamInterface<const char*> {
 protected:
  EitherEdition() { open(bundle_path(GetParam())); }

  const std::vector<ParameterRow> table = parameter_table(GetParam());
};

INSTANTIATE_TEST_SUITE_P(Panels, EitherEdition, ::testing::Values("standard", "full"));

TEST_P(EitherEdition, DeclaresItsParameters) {
  const host::Effect& effect = host().describe(host::filter_context);
  Texts names{"main_page"}, on_page;
  std::string group;
  for (const ParameterRow& row : table) {
    SCOPED_TRACE(row.name);
    const host::Parameter& parameter = effect.parameter(row.name);
    EXPECT_EQ(labels_of(parameter), row.labels);
    EXPECT_EQ(parameter.hint(), row.hint);
    EXPECT_EQ(kind_of(parameter) + oddities_of(parameter), row.kind);

    // Rows after a group belong to it until the next group, and groups themselves have no parent,
    // so the order of the table is checked too.
    const bool is_group = parameter.kind() == Kind::group;
    EXPECT_EQ(parameter.parent(), is_group ? "" : group);
    // Each row counts as a declared name, but only controls go on the page: a group A with b and c
    // adds A, b and c to the names, and b and c to the page.
    names.push_back(row.name);
    (is_group ? group : on_page.emplace_back()) = row.name;
  }
  // The table stops before this group. The group's name belongs only to the declared names, its
  // three controls to both lists.
  names.emplace_back("propertiesGroup");
  for (Texts* list : {&names, &on_page})
    list->insert(list->end(), {"DeviceSelection", "updateButton", "allDisableButton"});
  EXPECT_EQ(effect.parameter_names(), names);
  EXPECT_EQ(effect.parameter("main_page").properties().all<std::string>("OfxParamPropPageChild"), on_page);
}

TEST_P(EitherEdition, CarriesEachControlToItsFieldAtTheFramesTime) {
  constexpr double frame = 7, last_key = 10;
  for (const ParameterRow& row : table) {
    if (row.field.empty()) continue;
    // A new instance for each row keeps one control's keys from affecting the next.
    const auto instance = neutral_instance();
    const host::Parameter& parameter = instance->parameter(row.name);
    if (parameter.animates()) {
      // With the minimum at 0 and the maximum at 10, a value read at frame 0 instead of frame 7
      // would be the minimum and fail.
      instance->set_key(row.name, 0, parameter.minimum());
      instance->set_key(row.name, last_key, parameter.maximum());
    } else if (parameter.kind() == Kind::choice) {
      instance->set(row.name, parameter.options().back());
    } else {
      instance->set(row.name, !instance->get<bool>(row.name));
    }
    EXPECT_NEAR(number_in(state_at(*instance, frame).at(row.field)), number_in(parameter.value_at(frame)),
                1e-5)
        << row.name;
  }
}

TEST_P(EitherEdition, DisablesAllToolsForTheUserAlone) {
  // The switches that stay on when the button is pressed.
  const std::set<std::string> spared{"filmDamageGroupDust_enabled",
                                     "filmDamageGroupHairs_enabled",
                                     "filmDamageGroupScratches_enabled",
                                     "printCorrectionFilmEmulation",
                                     "colorHeadGang",
                                     "grainIsClustered",
                                     "halationMaskMode",
                                     "bloomMaskMode",
                                     "gateWeaveKeepSize",
                                     "overscanGateChangingOn",
                                     "overscanFlip",
                                     "vignettePositionInteraction",
                                     "vignetteMaskMode",
                                     "exportDisableInputTransform",
                                     "blurGang",
                                     "blurEnabled",
                                     "blurLegacy",
                                     "cc_Enabled"};
  host::Project all_on;
  for (const ParameterRow& row : table) {
    if (row.kind.starts_with("switch")) all_on[row.name] = {true};
  }
  const auto instance = host().create_instance(all_on);
  // The same notification with the plugin as its cause must change nothing, as the next two checks
  // show.
  instance->notify("allDisableButton", plugin_edit);
  EXPECT_TRUE(instance->get<bool>("grainEnabled"));
  EXPECT_EQ(exported_state(*instance).at("/print_options/toning/enabled"), true);

  instance->press("allDisableButton");
  const Json state = exported_state(*instance);
  for (const ParameterRow& row : table) {
    if (!all_on.contains(row.name)) continue;
    // All switches began as on, so after the press a switch is on exactly if it is spared.
    EXPECT_EQ(instance->get<bool>(row.name), spared.contains(row.name)) << row.name;
    EXPECT_TRUE(row.field.empty() || state.at(row.field) == spared.contains(row.name)) << row.name;
  }
  EXPECT_EQ(state.at("/print_options/toning/enabled"), false);
}

TEST_P(EitherEdition, ReopensWithEveryChoiceOffItsDefault) {
  for (const std::string id : {"a", "b"}) {
    install_film(id);
    install_print(id);
    install_camera({id, "Vendor " + id}, {id + "1", "One"}, {id + "1x", "X"});
  }
  // Gives vendor b a second model with two formats, so that the lists below the vendor have
  // several entries as well.
  install_camera({"b", "Vendor b"}, {"b2", "Two"}, {"b2x", "X"});
  install_camera({"b", "Vendor b"}, {"b2", "Two"}, {"b2y", "Y"});

  for (const bool old : {false, true}) {
    open(bundle_path(GetParam()), {.old = old});
    auto instance = host().create_instance();
    instance->set("grainEnabled", false);  // No two frames have the same grain.
    std::map<std::string, std::string> choices;
    for (const ParameterRow& row : table) {
      if (!row.kind.starts_with("choice")) continue;
      // Read only now, after the rows above were set, because picking a camera vendor refills the
      // model and format lists.
      const Texts options = instance->parameter(row.name).options();
      // With a single option the last would also be the first, and the test would show nothing for
      // this list.
      ASSERT_GT(options.size(), 1) << row.name;
      instance->set(row.name, choices[row.name] = options.back());
    }
    const Picture source = random_picture(5, 4);
    const Picture picture = render(*instance, source);
    const Json state = state_at(*instance);
    const host::Project project = instance->save();
    // The first instance is gone before the bundle is opened again, so the second has only the
    // saved project to go by.
    instance.reset();

    open(bundle_path(GetParam()), {.old = old});
    instance = host().create_instance(project);
    for (const auto& [name, label] : choices) EXPECT_EQ(instance->chosen(name), label);
    EXPECT_EQ(instance->save(), project);
    EXPECT_EQ(Json::diff(state, state_at(*instance)), Json::array());
    EXPECT_TRUE(is_near(render(*instance, source), picture, 0));
  }
}

TEST_P(EitherEdition, UsesTheFirstOptionForAnIndexOutsideAFixedList) {
  // An index of 4 is outside only while no fixed list has a fifth option; a longer list with a
  // field would fail below.
  for (const int index : {-1, 4}) {
    host::Project project;
    for (const ParameterRow& row : table) {
      if (row.kind.starts_with("choice ")) project[row.name] = {index};
    }
    const Json state = state_at(*host().create_instance(project));
    for (const ParameterRow& row : table) {
      EXPECT_TRUE(!project.contains(row.name) || row.field.empty() || state.at(row.field) == 0) << row.name;
    }
    EXPECT_EQ(state.at("/input/space.id"), "rec_709_g22");
  }
}

}  // namespace
}  // namespace vantorel::testing
