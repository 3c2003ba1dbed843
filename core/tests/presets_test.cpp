/*
 * Writes preset files into a temporary bundle or a string and reads them back through a profile
 * list or the repository. The records start as saved defaults, and alter() changes them where a
 * test must tell a value that was read from a default. Other tests cover older versions, missing
 * and damaged files, equal ids and malformed JSON.
 */
#include "vantorel/core/presets.h"

#include "preset_text.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel {
namespace {

using namespace states;

// Wraps the record in a preset file under the list's own group name and returns the profile
// "second". That entry carries no class version, so it also relies on the one given with the
// first.
template <class Record>
Record read_record(const Json& record) {
  ProfileList<Record> list;
  const Error error = list.read(preset_file(record, list.names.group).dump());
  EXPECT_FALSE(error) << error.message();
  return list.find_profile("second").value().profile;
}

/// Gives every number and switch another value than its default. Ranges and versions stay.
void alter(Json& node) {
  // The checks can follow one another since a changed node keeps its type: 3 becomes 4 and 20.0
  // becomes 20.5, and neither is touched again.
  if (node.is_boolean()) node = !node.get<bool>();
  if (node.is_number_integer()) node = node.get<int>() + 1;
  if (node.is_number_float()) node = static_cast<float>(node.get<double>() + 0.5);
  if (!node.is_structured()) return;
  for (const auto& [key, child] : node.items()) {
    if (key != "cereal_class_version" && key != "min" && key != "max") alter(child);
  }
}

// Sends altered values from a preset file through the repository into an otherwise default state,
// and compares what that state saves with the altered record. A key that is not read shows as its
// default and fails the comparison.
template <class Record>
void expect_round_trip(Record State::*member, const char* key, const std::string& file, const char* group) {
  SCOPED_TRACE(key);
  Json record = saved_record({}, key);
  alter(record);
  Json in_file = record;
  // In a state file, film breath has already given the version of the curves.
  if (in_file.contains("rotate")) in_file["translate_curve_x"]["cereal_class_version"] = 0;

  const testing::TemporaryFolder bundle;
  bundle.write("Contents\\Resources\\profiles\\" + file, preset_file(in_file, group).dump());
  const auto list = ProfileRepository<Record>(bundle.path()).get_profile_list(LookKind::general).value();
  State state;
  state.*member = list->find_profile("second").value().profile;
  EXPECT_EQ(saved_record(state, key), record);
}

TEST(Presets, EachEffectReadsEverySavedValueFromItsOwnFile) {
  expect_round_trip(&State::bloom_options, "bloom_options", "bloom\\index_film.json", "film");
  expect_round_trip(&State::film_breath, "film_breath", "film_breath\\index_film.json", "film");
  expect_round_trip(&State::film_damage, "film_damage", "damage\\index_dirt.json", "dirt");
  expect_round_trip(&State::gate_weave, "gate_weave", "gate_weave\\index_film.json", "film");
  expect_round_trip(&State::grain_options, "grain_options", "grain\\index_film.json", "film");
  expect_round_trip(&State::halation_options, "halation_options", "halation\\index_film.json", "film");
}

TEST(Presets, KindsFallBackOnTheGeneralListAlone) {
  const testing::TemporaryFolder bundle;
  const std::string folder = "Contents\\Resources\\profiles\\bloom\\";
  bundle.write(folder + "index_cinematic_film.json", preset_file(saved_record({}, "bloom_options")).dump());
  const Error missing = ProfileRepository<Bloom>(bundle.path()).get_profile_list(LookKind::photo).error();
  EXPECT_EQ(missing.value(), 602);
  EXPECT_EQ(missing.message(), "Vantorel error: Could not find profile repository: film");

  // A general file that cannot be parsed still gives a list, with the name "bloom", the group
  // "film" and revision 1, instead of an error.
  bundle.write(folder + "index_film.json", "{ damaged");
  const ProfileRepository<Bloom> repository(bundle.path());
  const auto general = repository.get_profile_list(LookKind::general).value();
  EXPECT_EQ(std::tie(general->name, general->group_name, general->revision), std::tuple("bloom", "film", 1));
  EXPECT_EQ(repository.get_profile_list(LookKind::photo).value(), general) << "shared, not copied";
  const auto list = repository.get_profile_list(LookKind::cinematic).value();
  EXPECT_EQ(std::tie(list->name, list->group_name, list->revision, list->default_id),
            std::tuple("Shipped", "Other", 4, "second"));
}

TEST(Presets, TheLaterOfTwoEqualIdsIsFound) {
  Json file = preset_file(saved_record({}, "bloom_options"));
  file["film"]["profiles"][1]["id"] = "first";
  ProfileList<Bloom> list;
  ASSERT_FALSE(list.read(file.dump()));
  EXPECT_EQ(list.profiles.size(), 2u);
  EXPECT_EQ(list.find_profile("first").value().name, "Second");
  EXPECT_EQ(list.find_profile("second").error().value(), 602);
}

TEST(Presets, OlderVersionsKeepTheDefaultsOfLaterKeys) {
  Json grain = saved_record({}, "grain_options");
  alter(grain);
  // alter() turned resolution_type and type from 0 to 1. Version 2 takes the first and passes over
  // the second.
  grain["cereal_class_version"] = 2;
  EXPECT_EQ(read_record<Grain>(grain).resolution_type, 1);
  EXPECT_EQ(read_record<Grain>(grain).type, 0);
  grain["cereal_class_version"] = 1;
  EXPECT_EQ(read_record<Grain>(grain).resolution_factor.value, 75);

  Json halation = saved_record({}, "halation_options");
  halation["cereal_class_version"] = 1;
  halation.erase("smoothness");
  EXPECT_EQ(read_record<Halation>(halation).smoothness.value, 0);

  Json damage = saved_record({}, "film_damage");
  alter(damage);
  damage["cereal_class_version"] = 1;
  damage.erase("period_jitter");
  const auto old = read_record<FilmDamage>(damage);
  // The altered record has amount_jitter false and freeze true, so the opposite values here are
  // the defaults. period_jitter, missing from the record, turns false although its default is
  // true.
  EXPECT_EQ(std::tie(old.period_jitter, old.amount_jitter, old.freeze), std::tuple(false, true, false));
  damage["period_jitter"] = 1;
  EXPECT_FALSE(read_record<FilmDamage>(damage).period_jitter);
  damage["period_jitter"] = true;
  EXPECT_TRUE(read_record<FilmDamage>(damage).period_jitter);
}

TEST(Presets, GrainKeepsTheRangesOfItsSizeAndResolution) {
  Json record = saved_record({}, "grain_options");
  for (const char* key : {"scale", "resolution_factor", "amount"})
    record[key] = {{"value", 48}, {"min", 5}, {"max", 6}};
  const auto grain = read_record<Grain>(record);
  // The file's 5 and 6 are passed over. In the built-in range from 1 to 48, the value 48 is the
  // upper end, 2.5.
  EXPECT_FLOAT_EQ(map_range(grain.scale), 2.5f);
  // This range runs from 100 down to 0: (48 - 100) / (0 - 100) = 0.52.
  EXPECT_FLOAT_EQ(map_range(grain.resolution_factor), 0.1f + 15.9f * 0.52f);
  EXPECT_EQ(grain.amount.max, 6);
}

TEST(Presets, DamageTypesAreReadOverTheBuiltInOnesByPosition) {
  Json record = saved_record({}, "film_damage");
  Json& types = record["damage_types"];
  types = {types[0], types[0], types[0], types[2]};
  const auto four = read_record<FilmDamage>(record).damage_types();
  ASSERT_EQ(four.size(), 4u);
  // Rotation is not in the file. The third entry is read over the built-in scratches, which are
  // not turned; the fourth has no built-in entry beneath it and starts from the plain default,
  // though its record is that of scratches.
  EXPECT_FALSE(four[2].rotation_enabled);
  EXPECT_TRUE(four[3].rotation_enabled);
  types = Json::array({types[0]});
  EXPECT_EQ(read_record<FilmDamage>(record).damage_types().size(), 1u);
}

TEST(Presets, AFaultStopsReadingWhereItIs) {
  const Json good = preset_file(saved_record({}, "film_breath"));
  // 2147483648 is 2^31, one more than a 32-bit int holds.
  const std::pair<const char*, Json> faults[] = {
      {"enabled", 1}, {"period", 1.5},       {"period", 2147483648},    {"length", "24"},
      {"impact", 1},  {"impact", {1, 2, 3}}, {"color", Json::object()}, {"color", nullptr}};
  for (const auto& [key, value] : faults) {
    Json file = good;
    file["film"]["profiles"][1]["profile"][key] = value;
    ProfileList<FilmBreath> list;
    EXPECT_EQ(list.read(file.dump()).value(), 400) << key << ": " << value;
    EXPECT_EQ(list.profiles.at(1).name, "Second");
    // The first profile was read in full, but a list that met a fault does not offer it by id.
    EXPECT_FALSE(list.find_profile("first"));
  }

  Json file = good;
  file["film"]["profiles"][0].erase("cereal_class_version");
  ProfileList<FilmBreath> list;
  EXPECT_EQ(list.read(file.dump()).message(),
            "JSON Parsing failed - provided NVP (cereal_class_version) not found");
  EXPECT_EQ(list.profiles.at(0).id + list.profiles.at(1).id, "");
}

TEST(Presets, TextThatIsNotJsonGivesAnEmptyList) {
  const std::string good = preset_file(saved_record({}, "film_breath")).dump();
  const std::string open = good.substr(0, good.size() - 1);
  constexpr std::size_t depth = 1'000'000;
  // A million levels would exhaust the stack of a parser that calls itself for each level.
  const std::string nested = std::string(depth, '[') + std::string(depth, ']');

  std::vector<std::string> texts{"\xef\xbb\xbf" + good,  "/**/" + good,          open + ",}", good + "{}",
                                 open + ",\"a\":NaN}",   open + ",\"a\":1e999}", "7",         nested,
                                 nested.substr(0, depth)};
  // A text that opens with a brace is complete only at its last one, so these shorter pieces are
  // broken, the empty one included.
  for (std::size_t size = 0; size < good.size(); ++size) texts.push_back(good.substr(0, size));
  for (const std::string& text : texts) {
    ProfileList<FilmBreath> list;
    EXPECT_EQ(list.read(text).value(), 400) << text.substr(0, good.size());
    EXPECT_TRUE(list.profiles.empty());
  }
  // The same nesting under an unused key is valid JSON and must be skipped without an error, so
  // depth alone is no fault.
  EXPECT_FALSE(ProfileList<FilmBreath>().read(open + ",\"ignored\":" + nested + "}"));
}

}  // namespace
}  // namespace vantorel
