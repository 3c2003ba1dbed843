#include "vantorel/user/profile_reader.h"

#include <fstream>
#include <thread>

#include "fixtures.h"
#include "vantorel/core/hash.h"
#include "vantorel/testing/locale.h"
#include "vantorel/tools/profile_file.h"

namespace vantorel {
namespace {

using ::testing::Contains;
using ::testing::Key;
using tools::ProfileKind;
using namespace std::chrono_literals;

const std::vector<Bytes> tables{bytes("the thin table"), bytes("8 bytes!"), bytes("the dense table")};
const std::string payload_key = "Xmp.Vantorel.mlutClutList.undo[1]/rdf:clutList[";

std::string film_xmp() {
  return tools::profile_xmp(ProfileKind::film, tables, {{"nscaption", "\xc3\x89t\xc3\xa9 <&>"}});
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

void overwrite(const std::string& path, std::string_view text) {
  std::ofstream(to_filesystem_path(path), std::ios::binary) << text;
}

void make_older(const std::string& path, std::chrono::hours age) {
  last_write_time(to_filesystem_path(path), std::filesystem::file_time_type::clock::now() - age);
}

class ProfileReader : public ::testing::Test {
 protected:
  ProfileReader() { make_older(path, 1h); }

  std::string stem(const std::string& kind) const {
    return folder.path() + '/' + kind + '_' + std::to_string(string_hash(path));
  }
  Expected<MlutProfileData> read_film(bool bypass_cache = false) const {
    return mlut_read(path, profile_data_key, folder.path(), bypass_cache);
  }
  static Bytes deciphered(const std::string& file) {
    return ProfileCipher(profile_data_key).decrypt(bytes_of(contents(file))).value();
  }

  testing::TemporaryFolder folder;
  std::string path = folder.write("night.scan.xmp", film_xmp());
};

TEST_F(ProfileReader, WritesACacheThatOutlivesTheFile) {
  EXPECT_EQ(read_film().value().luts, tables);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(deciphered(stem("mlut") + ".clut" + std::to_string(i)), tables[i]);
  const std::string meta = contents(stem("mlut") + ".meta");
  EXPECT_THAT(meta, ::testing::StartsWith(R"({"lut_count":3,"meta":[{"key":")"));
  EXPECT_THAT(meta, ::testing::HasSubstr(R"({"key":"Xmp.Vantorel.mlutAttributes.undo[1]/rdf:nscaption",)"
                                         "\"type_id\":65541,\"value\":\"\xc3\x89t\xc3\xa9 <&>\"}"));

  overwrite(stem("mlut") + ".meta", replaced(meta, "<&>", "cached") + "trailing text");
  EXPECT_EQ(mlut_caption(read_film().value()), "\xc3\x89t\xc3\xa9 cached");
  EXPECT_EQ(mlut_caption(read_film(true).value()), "\xc3\x89t\xc3\xa9 <&>");

  remove_file(path);
  EXPECT_EQ(read_film().value().luts, tables);
}

TEST_F(ProfileReader, TakesOneTableForACameraAndThreeForAFilm) {
  overwrite(path,
            tools::profile_xmp(ProfileKind::film, {tables[0], tables[1], tables[2], bytes("a fourth")}));
  EXPECT_EQ(read_film().value().luts, tables);
  EXPECT_THAT(read_film().value().metadata, Contains(Key(payload_key + "4]")));

  const ClutProfileData camera = clut_read(path, profile_data_key, folder.path() + '/').value();
  EXPECT_EQ(camera.luts, std::vector<Bytes>{tables[0]});
  EXPECT_THAT(camera.metadata, Contains(Key(payload_key + "2]")));
  EXPECT_EQ(clut_cache_base(camera), stem("clut"));
  EXPECT_EQ(deciphered(stem("clut") + ".clut"), tables[0]);
  EXPECT_THAT(contents(stem("clut") + ".meta"), ::testing::StartsWith(R"({"meta":[)"));
  remove_file(path);
  EXPECT_EQ(clut_read(path, profile_data_key, folder.path()).value().luts, camera.luts);
}

TEST_F(ProfileReader, RewritesADamagedCache) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {".meta", "{"},
      {".meta", "{}"},
      {".meta", R"({"lut_count":3,"meta":[{"key":1,"value":""}]})"},
      {".meta", R"({"lut_count":0,"meta":[]})"},
      {".meta", R"({"lut_count":-1,"meta":[]})"},
      {".meta", R"({"lut_count":1e300,"meta":[]})"},
      {".meta", R"({"lut_count":4294967297,"meta":[]})"},
      {".meta", std::string(200'000, '[') + std::string(200'000, ']')},
      {".clut1", std::nullopt},
      {".clut1", ""},
      {".clut2", "short"},
  };
  ASSERT_TRUE(read_film());
  for (const auto& [ending, damage] : cases) {
    SCOPED_TRACE(ending + damage.value_or(" missing").substr(0, 60));
    const std::string file = stem("mlut") + ending;
    const std::string whole = contents(file);
    damage ? overwrite(file, *damage) : remove_file(file);
    EXPECT_EQ(read_film().value().luts, tables);
    EXPECT_EQ(contents(file), whole);
  }
}

TEST_F(ProfileReader, IgnoresACacheOlderThanItsFile) {
  ASSERT_TRUE(read_film());
  overwrite(path, tools::profile_xmp(ProfileKind::film, {bytes("revised")}));
  make_older(stem("mlut") + ".meta", 1h);
  EXPECT_EQ(read_film().value().luts, std::vector<Bytes>{bytes("revised")});
  EXPECT_EQ(deciphered(stem("mlut") + ".clut0"), bytes("revised"));
}

TEST_F(ProfileReader, DoesWithoutACacheFolder) {
  EXPECT_EQ(mlut_read(path, profile_data_key, folder / "absent").value().luts, tables);
  EXPECT_TRUE(check_file_access(folder / "absent", FileAccess::exists));
}

TEST_F(ProfileReader, RefusesHostileFilesAndCachesNothing) {
  std::string bomb = R"(<!DOCTYPE x [<!ENTITY e0 "boom">)";
  for (int i = 1; i < 40; ++i) bomb += format_message(R"(<!ENTITY e%d "&e%d;&e%d;">)", i, i - 1, i - 1);
  bomb += "]>" + tools::profile_xmp(ProfileKind::film, tables, {{"nsid", "BOMB"}});
  std::string nested;
  for (int i = 0; i < 100'000; ++i) nested += "<a>";

  const std::string unparsable = "Vantorel error: mlut xmp file " + path + " could not be parsed";
  const struct {
    std::string xmp;
    int code;
    std::string message;
  } cases[] = {
      {film_xmp().substr(0, 400), 604, unparsable},
      {replaced(bomb, "BOMB", "&e39;"), 604, unparsable},
      {nested, 604, unparsable},
      {replaced(film_xmp(), "x-default\">", "x-default\">AAAA"), 602,
       "profile data is not whole cipher blocks"},
      {tools::profile_xmp(ProfileKind::film, tables, {}, bytes("another key")), 602,
       "profile data is damaged or has another key"},
  };
  for (const auto& c : cases) {
    overwrite(path, c.xmp);
    const Expected<MlutProfileData> profile = read_film();
    ASSERT_FALSE(profile) << c.message;
    EXPECT_EQ(profile.error().value(), c.code);
    EXPECT_EQ(profile.error().message(), c.message);
    EXPECT_EQ(contents(path), c.xmp);
  }

  remove_file(path);
  EXPECT_TRUE(is_empty(to_filesystem_path(folder.path())));
  const Error missing = clut_read(path, profile_data_key, folder.path()).error();
  EXPECT_EQ(missing.value(), 602);
  EXPECT_EQ(missing.message(), "Vantorel error: clut xmp file " + path + " could not be opened or found");
}

TEST_F(ProfileReader, OneFilesPrefixesDoNotAffectTheNext) {
  const std::string xmp = replaced(film_xmp(), "/profile/", "/unseen/");
  EXPECT_THAT(mlut_parse_and_cache(replaced(xmp, "Vantorel", "Other"), profile_data_key, "", "").value().luts,
              ::testing::IsEmpty());
  EXPECT_EQ(mlut_parse_and_cache(xmp, profile_data_key, "", "").value().luts, tables);
}

TEST_F(ProfileReader, ReadsAttributesWithoutAKey) {
  const MlutProfileData bare =
      mlut_read(folder.write("a.b.xmp", tools::profile_xmp(ProfileKind::film, tables))).value();
  EXPECT_TRUE(bare.luts.empty());
  EXPECT_THAT(bare.metadata, Contains(Key(payload_key + "1]")));
  EXPECT_EQ(mlut_expand_blending_mode(bare), 0);
  EXPECT_EQ(mlut_expand_impact(bare), 1);
  EXPECT_EQ(mlut_profile_id(bare), "a.b");
  EXPECT_EQ(mlut_profile_id(mlut_read(path).value()), "\xc3\x89t\xc3\xa9 <&>");
}

// A host may set a global locale with a decimal comma, and the XMP library reads numbers through it.
TEST(ProfileAttributes, ReadNumbersAlikeInAnyLocale) {
  const struct {
    const char *impact, *mode;
    float expected_impact;
    int expected_mode;
  } cases[] = {
      {"0.25", "2", 0.25f, 2}, {"1/4", "1", 0.25f, 1}, {"true", "3.7", 1, 3}, {" 0.5 ", "-1", 0.5f, -1}};

  const testing::DecimalCommaLocale comma;
  for (const auto& c : cases) {
    MlutProfileData profile;
    const std::string attribute = "Xmp.Vantorel.mlutAttributes.undo[1]/rdf:";
    profile.metadata[attribute + "nsexpandImpact"] = {.text = c.impact};
    profile.metadata[attribute + "nsexpandBlendingMode"] = {.text = c.mode};
    EXPECT_EQ(mlut_expand_impact(profile), c.expected_impact) << c.impact;
    EXPECT_EQ(mlut_expand_blending_mode(profile), c.expected_mode) << c.mode;
  }
}

TEST_F(ProfileReader, ThreadsShareTheParserAndTheCacheFiles) {
  std::vector<std::jthread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 8; ++i) EXPECT_EQ(read_film(i % 2 == 0).value().luts, tables);
    });
  }
}

}  // namespace
}  // namespace vantorel
