/*
 * Tests how the presets in a bundle's JSON lists act on the parameters and the state of six
 * effects. Each entry of the effects array ties a selector to its preset file and to its part of
 * the state, and helpers derive from it which rows a preset sets and where their values lie in it.
 * Tests that need presets of their own write them with ship and then call open_own_bundle, in that
 * order, and templates for them come from the full edition's lists. Tests on the plain panel
 * fixture at the end use the shipped lists as they are.
 */
#include <fstream>
#include <map>

#include "panel_test.h"
#include "parameter_table.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;

// The folder and the group make up the file's path, and the group is also the key of the list
// inside it. The record is the start of the state's paths, for which a preset has "/profile".
struct Effect {
  // The free slider takes a picked preset's value too, but stays visible and can be changed while
  // the preset is on.
  std::string selector, folder, group, record, free_slider;
  Texts independent;  ///< Of the presets, besides the switch.
};

// Tests refer to entries by position: bloom is first, grain is third and damage is last.
const Effect effects[] = {
    {"bloomProfileSelector", "bloom", "film", "/bloom_options", "bloomAmplifyBrightness", {"bloomMaskMode"}},
    {"halationProfileSelector",
     "halation",
     "film",
     "/halation_options",
     "halationPower",
     {"halationMaskMode"}},
    {"grainProfileSelector",
     "grain",
     "film",
     "/grain_options",
     "grainAmount",
     {"grainClusterSize", "grainIsClustered"}},
    {"filmBreathProfileSelector", "film_breath", "film", "/film_breath", "filmBreathImpact"},
    {"gateWeaveProfileSelector", "gate_weave", "film", "/gate_weave", "gateWeaveImpact"},
    {"filmDamageGlobalPresetSelector",
     "damage",
     "dirt",
     "/film_damage",
     "amountImpactDamageGroup",
     {"filmDamageAmountJitter"}},
};

// Begins with a slash, so it can follow a bundle's path or its bare name. For bloom it is
// /Contents/Resources/profiles/bloom/index_film.json.
std::string file_of(const Effect& effect) {
  return "/Contents/Resources/profiles/" + effect.folder + "/index_" + effect.group + ".json";
}

// Reads the full edition's list even if another bundle is open. A missing file or key throws and
// so fails the test.
Json shipped_list(const Effect& effect) {
  return Json::parse(std::ifstream(bundle_path("full") + file_of(effect))).at(effect.group);
}

/// The parameters that the effect's presets set.
std::vector<ParameterRow> rows_of(const Effect& effect) {
  std::vector<ParameterRow> rows = parameter_table("full");
  std::erase_if(rows, [&](const ParameterRow& row) {
    // The slash after the record keeps out a record whose name merely starts the same way. Thus
    // /bloom_options/impact/value stays, while /bloom_options/enabled goes.
    return !row.field.starts_with(effect.record + '/') || row.field == effect.record + "/enabled" ||
           std::ranges::count(effect.independent, row.name) > 0;
  });
  return rows;
}

// Swaps the record for the preset's own root: /bloom_options/impact/value is found at
// /profile/impact/value. The result refers into the given preset, so writing to it changes the
// preset, and a path that is not there throws.
Json& field_in(Json& preset, const Effect& effect, const ParameterRow& row) {
  return preset.at(Json::json_pointer("/profile" + row.field.substr(effect.record.size())));
}

/// A preset in which every switch and choice is off its default, and the numbers count up from `first`.
Json preset_of(const Effect& effect, const std::string& id, const std::string& name, int first) {
  // Starting from a shipped preset fills the fields that have no parameter as well.
  Json preset = shipped_list(effect).at("profiles").at(0);
  preset.update({{"id", id}, {"name", name}});
  for (const ParameterRow& row : rows_of(effect)) {
    Json& field = field_in(preset, effect, row);
    // Only numbers advance the count: from 5, a slider, a choice and another slider get 5, 1 and
    // 6.
    field = field.is_boolean() ? Json(false) : Json(row.kind.starts_with("choice") ? 1 : first++);
  }
  return preset;
}

/// Has a bundle of its own, without presets until a test gives it some.
class Presets : public PanelTest {
 protected:
  Presets() {
    const std::filesystem::path contents = to_filesystem_path(bundle_) / "Contents";
    std::filesystem::create_directories(contents);
    for (const auto& entry : std::filesystem::directory_iterator(bundle_path("full") + "/Contents")) {
      // Everything but Resources is a link to the full edition, so the plugin is the real one.
      // Resources must not be linked, or ship would write into the shipped bundle.
      if (entry.path().filename() != "Resources")
        std::filesystem::create_directory_symlink(entry, contents / entry.path().filename());
    }
  }

  // Keeps the other keys of the shipped list and replaces just the default and the presets. It has
  // to come before open_own_bundle in a test, and a test that ships again opens again.
  void ship(const Effect& effect, const std::string& default_id, const std::vector<Json>& presets) {
    Json list = shipped_list(effect);
    list.update({{"default_id", default_id}, {"profiles", presets}});
    folder().write(bundle_name_ + file_of(effect), Json{{effect.group, list}}.dump());
  }

  void open_own_bundle() { open(to_system_path(bundle_)); }

 private:
  // Must stay declared ahead of bundle_, whose initializer uses it. The directory gets the same
  // name as the real bundle.
  std::string bundle_name_ = std::filesystem::path(bundle_path()).filename();
  std::string bundle_ = folder() / bundle_name_;
};

TEST_F(Presets, GiveDefaultsAndValuesToTheirParameters) {
  for (const Effect& effect : effects) {
    // Counting from 5 and from 25 tells the default preset's values from those of the chosen one.
    Json usual = preset_of(effect, "usual", "Usual", 5), other = preset_of(effect, "other", "Other", 25);
    ship(effect, "usual", {other, usual});
    open_own_bundle();
    const auto instance = neutral_instance();
    EXPECT_THAT(instance->parameter(effect.selector).options(), ElementsAre("Custom", "Other", "Usual"));
    // Custom stands before the presets of the file, so the second of them is at index 2.
    EXPECT_EQ(instance->parameter(effect.selector).default_value(), host::Value(2));

    const std::vector<ParameterRow> rows = rows_of(effect);
    // A damage type's switch is greyed out by a preset that leaves the type out, and keeps the user's value.
    const auto is_type_switch = [&](const ParameterRow& row) {
      return effect.folder == "damage" && row.kind.starts_with("switch");
    };
    std::map<std::string, double> users_values;
    for (const ParameterRow& row : rows) {
      const host::Parameter& parameter = instance->parameter(row.name);
      // A key at frame 9 shows below whose animation a preset removes.
      if (parameter.animates()) instance->set_key(row.name, 9, parameter.maximum());
      users_values[row.name] = number_in(parameter.value_at(0));
    }
    instance->set(effect.selector, "Other");
    const Json state = state_at(*instance);
    for (const ParameterRow& row : rows) {
      SCOPED_TRACE(row.name);
      const host::Parameter& parameter = instance->parameter(row.name);
      const bool is_free = row.name == effect.free_slider;
      // Damage settings that apply to no single type. Their defaults stay as declared, and their
      // keys outlast a preset.
      const bool is_global = effect.folder == "damage" && !row.name.starts_with("filmDamageGroup");
      const host::Value declared = host().describe(host::filter_context).parameter(row.name).default_value();
      // Defaults come from the default preset, Usual, even though Other is the one chosen.
      EXPECT_EQ(number_in(parameter.default_value()),
                is_global ? number_in(declared) : number_in(field_in(usual, effect, row)));
      // Free and global sliders show the preset's value at frame 0 as well, though they keep their
      // key at frame 9.
      EXPECT_EQ(number_in(parameter.value_at(0)),
                is_type_switch(row) ? users_values[row.name] : number_in(field_in(other, effect, row)));
      EXPECT_EQ(state.at(row.field), field_in(other, effect, row));
      EXPECT_EQ(parameter.setting().keys.empty(), !is_free && !is_global);
      EXPECT_EQ(parameter.hidden(), !is_free);
      // Both presets have every switch off, so each damage type counts as left out and its switch
      // is locked.
      EXPECT_EQ(parameter.enabled(), !is_type_switch(row));
    }
    // A preset does not turn its effect on.
    EXPECT_EQ(state.at(effect.record + "/enabled"), false);

    instance->set(effect.selector, "Custom");
    const Json custom = state_at(*instance);
    // Back on Custom, the sliders reappear with the preset's values, so the state stays as it was.
    // Only the type switches return to the user's values, and they are still locked.
    for (const ParameterRow& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_FALSE(instance->parameter(row.name).hidden());
      EXPECT_EQ(instance->parameter(row.name).enabled(), !is_type_switch(row));
      if (is_type_switch(row)) {
        EXPECT_EQ(number_in(custom.at(row.field)), users_values[row.name]);
      } else {
        EXPECT_EQ(custom.at(row.field), state.at(row.field));
      }
    }
  }
}

// The case: a type that the user switched off stays off through a preset and back on Custom.
TEST_F(Presets, LockTheSwitchesOfDamageTypesButNeverMoveThem) {
  const Effect& damage = effects[std::size(effects) - 1];
  Json every_type = shipped_list(damage).at("profiles").at(0), no_dust = every_type;
  every_type.update({{"id", "every"}, {"name", "Every Type"}});
  no_dust.update({{"id", "no_dust"}, {"name", "No Dust"}});
  for (Json* preset : {&every_type, &no_dust}) {
    for (Json& type : preset->at("profile").at("damage_types")) type.at("enabled") = true;
  }
  // The types are in the order of the switches below, so the one at 0 is Dust.
  no_dust.at("profile").at("damage_types").at(0).at("enabled") = false;
  ship(damage, "every", {every_type, no_dust});
  open_own_bundle();
  const auto instance = neutral_instance();
  instance->set("filmDamageGroupHairs_enabled", false);

  const Texts switches{"filmDamageGroupDust_enabled", "filmDamageGroupHairs_enabled",
                       "filmDamageGroupScratches_enabled"};
  struct Step {
    const char* preset;
    Json rendered, values, unlocked;  ///< For Dust, Hairs and Scratches.
  };
  // The steps share one instance, so each starts from the locks of the one before. No Dust renders
  // Hairs, which the user has off, but not Dust, which is on. The first Custom renders the user's
  // values again with Dust still locked; the second comes after Every Type has unlocked it.
  const Step steps[] = {
      {"No Dust", {false, true, true}, {true, false, true}, {false, true, true}},
      {"Custom", {true, false, true}, {true, false, true}, {false, true, true}},
      {"Every Type", {true, true, true}, {true, false, true}, {true, true, true}},
      {"Custom", {true, false, true}, {true, false, true}, {true, true, true}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.preset);
    instance->set(damage.selector, step.preset);
    const Json state = state_at(*instance);
    // New for every step, since push_back turns an empty Json into an array and would otherwise
    // add to the last step's.
    Json rendered, values, unlocked;
    for (std::size_t type = 0; type < switches.size(); ++type) {
      rendered.push_back(state.at("/film_damage/damage_types/" + std::to_string(type) + "/enabled"));
      values.push_back(instance->get<bool>(switches[type]));
      unlocked.push_back(instance->parameter(switches[type]).enabled());
    }
    EXPECT_EQ(rendered, step.rendered);
    EXPECT_EQ(values, step.values);
    EXPECT_EQ(unlocked, step.unlocked);
  }
}

TEST_F(Presets, OverruleAllButTheFreeSliderAndTheSwitch) {
  Json preset = preset_of(effects[2], "only", "Only", 5);
  preset["profile"].update({{"cluster_size", 2}, {"rotation", 3}, {"enabled", false}});
  ship(effects[2], "only", {preset});
  open_own_bundle();
  // The project names the only preset, at index 1, yet brings other values for a slider it sets
  // and for the free one.
  const auto instance = host().create_instance(
      {{"grainProfileSelector", {1}}, {"grainSizeScale", {40.0}}, {"grainAmount", {90.0}}});
  EXPECT_TRUE(instance->parameter("grainSizeScale").hidden());
  const auto grain = [&] {
    const Json state = state_at(*instance);
    Json values;
    for (const std::string field : {"scale/value", "amount/value", "cluster_size", "rotation", "enabled"})
      values.push_back(state.at("/grain_options/" + field));
    return values;
  };
  // Size 5, cluster size 2 and rotation 3 are the preset's. The amount of 90 is the project's, and
  // the effect is on although the preset says off.
  EXPECT_EQ(grain(), (Json{5, 90, 2, 3, true}));
  instance->set("grainProfileSelector", "Custom");
  instance->set("grainClusterSize", 1);
  // Opening a project did not write the preset into the sliders, so Custom gives the saved size of
  // 40. The rotation stays at the preset's 3.
  EXPECT_EQ(grain(), (Json{40, 90, 1, 3, true}));
  EXPECT_TRUE(instance->parameter("grainClusterSize").hidden());
}

TEST_F(Presets, FallBackOnTheDefaultForAStaleIndex) {
  const Effect& bloom = effects[0];
  for (const auto& [default_id, chosen] :
       {std::pair("b", "B"), std::pair("", "A"), std::pair("gone", "Custom")}) {
    // Two of the four presets are not offered, which leaves Custom, A and B at 0 to 2 and the
    // saved index 3 without an option. A default that no preset has, such as "gone", ends on
    // Custom.
    ship(bloom, default_id,
         {preset_of(bloom, "", "No id", 1), preset_of(bloom, "no name", "", 1), preset_of(bloom, "a", "A", 1),
          preset_of(bloom, "b", "B", 1)});
    open_own_bundle();
    const auto instance = host().create_instance({{bloom.selector, {3}}});
    EXPECT_THAT(instance->parameter(bloom.selector).options(), ElementsAre("Custom", "A", "B"));
    EXPECT_EQ(instance->chosen(bloom.selector), chosen);
  }
}

TEST_F(Presets, LeaveTheSlidersWorkingWhenTheirFileIsMissing) {
  // Nothing was shipped, so the bundle has no preset files at all.
  open_own_bundle();
  const auto instance = host().create_instance({{"bloomProfileSelector", {2}}, {"bloomImpact", {12.0}}});
  for (const Effect& effect : effects)
    EXPECT_THAT(instance->parameter(effect.selector).options(), ElementsAre("Custom"));
  EXPECT_FALSE(instance->parameter("bloomImpact").hidden());
  EXPECT_EQ(state_at(*instance).at("/bloom_options/impact/value"), 12);
}

// A file that fails to load only shortens its list, which nothing else would notice.
TEST_F(Presets, FreezeTheDamage) {
  const Effect& damage = effects[std::size(effects) - 1];
  // The two presets differ only in identity and in the freeze flag set below.
  Json moving = shipped_list(damage).at("profiles").at(0), frozen = moving;
  moving.update({{"id", "moving"}, {"name", "Moving"}});
  frozen.update({{"id", "frozen"}, {"name", "Frozen"}});
  frozen.at("profile").at("freeze") = true;
  ship(damage, "moving", {moving, frozen});
  open_own_bundle();

  const Picture source(640, 360, grey(0.5f));
  const auto instance = neutral_instance();
  instance->set("filmDamageEnabled", true);
  for (const bool repeats : {true, false}) {
    instance->set(damage.selector, repeats ? "Frozen" : "Moving");
    const Picture first = render(*instance, source);
    // Without visible damage two frames would match anyway, and Frozen would pass for nothing.
    EXPECT_FALSE(is_near(first, source, 0.01f));
    EXPECT_EQ(static_cast<bool>(is_near(render(*instance, source), first, 0)), repeats);
  }
}

TEST_F(PanelTest, OffersEveryShippedPreset) {
  const auto instance = neutral_instance();
  for (const Effect& effect : effects) {
    Json list = shipped_list(effect);
    for (Json& preset : list.at("profiles")) {
      instance->set(effect.selector, preset.at("name").get<std::string>());
      // The selected index equals the parameter's default for the list's default preset and for no
      // other.
      EXPECT_EQ(instance->parameter(effect.selector).default_value() ==
                    host::Value(instance->get<int>(effect.selector)),
                preset.at("id") == list.at("default_id"));
      const Json state = state_at(*instance);
      for (const ParameterRow& row : rows_of(effect)) {
        EXPECT_FLOAT_EQ(number_in(state.at(row.field)), number_in(field_in(preset, effect, row))) << row.name;
        // The host refuses a value outside the parameter's range.
        EXPECT_NO_THROW(instance->set(row.name, instance->parameter(row.name).value_at(0))) << row.name;
      }
    }
  }
}

// A preset's fields that have no parameter outlast it in the instance, but not in the project.
TEST_F(PanelTest, NoShippedPresetLeavesBehindWhatAProjectCannotSave) {
  const auto instance = host().create_instance();
  instance->set("grainEnabled", false);
  for (const Effect& effect : effects) {
    for (const std::string& preset : instance->parameter(effect.selector).options()) {
      instance->set(effect.selector, preset);
      // The result is not needed. Building the state under the preset lets the preset's fields
      // reach the instance before Custom is chosen.
      state_at(*instance);
      instance->set(effect.selector, "Custom");
      // The reopened instance knows only what was saved, so any other leftover in the first one
      // appears as a difference.
      const auto reopened = host().create_instance(instance->save());
      EXPECT_EQ(Json::diff(state_at(*instance), state_at(*reopened)), Json::array())
          << effect.selector << ' ' << preset;
    }
  }
}

TEST_F(PanelTest, TheDefaultGrainPresetIsTheDefaultGrain) {
  const auto instance = neutral_instance();
  const Json before = state_at(*instance);
  // The declared defaults of the grain controls and the default preset are kept in different
  // places; this fails if they drift apart.
  instance->set("grainProfileSelector", instance->parameter("grainProfileSelector").default_value());
  EXPECT_EQ(Json::diff(before, state_at(*instance)), Json::array());
}

}  // namespace
}  // namespace vantorel::testing
