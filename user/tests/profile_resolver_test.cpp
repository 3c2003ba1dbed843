#include "vantorel/user/profile_resolver.h"

#include <sstream>

#include "fixtures.h"
#include "vantorel/tools/profile_installer.h"
#include "vantorel/user/print_media.h"
#include "vantorel/user/state_file.h"

namespace vantorel {
namespace {

tools::Rgb unchanged(tools::Rgb color) { return color; }

class Resolver : public UserFolderTest {
 protected:
  ~Resolver() override { PrintMediaList::instance().reset(); }

  std::string base = folder / "vantorel\\vexa";
  platform::User user{"vexa", platform::User::read_only};
  tools::ProfileInstaller installer{"vexa", 2};
  std::string film_file = installer.install_film({"stock", "Stock"}, tools::Exposures::all(unchanged));
  State state;
  states::CLutFile& film = state.film.profile;
  states::CLutFile& print = state.print_options.print_media.profile;
  states::CLutFile& camera = state.input.camera.profile;
};

TEST_F(Resolver, FindsAFilmInTheUsersFolder) {
  EXPECT_FALSE(ProfileResolver::resolve_film(state, "stock", user));
  EXPECT_EQ(film.get_path(), base + "\\LUTs\\film\\stock.xmp");
  EXPECT_EQ(film.cache_dir_path, base + "\\LUTs\\film\\cache");
  EXPECT_EQ(film.id_hash, string_hash("stock"));
  EXPECT_TRUE(film.is_exist);

  remove_file(film_file);
  EXPECT_FALSE(ProfileResolver::resolve_film(state, "stock", user));
  EXPECT_FALSE(film.is_exist);
}

TEST_F(Resolver, KeepsAFileWhenTheLookupOfItsOwnIdFails) {
  const struct {
    const char *sql, *id;
    int code;
    bool kept;
  } cases[] = {
      {"BEGIN EXCLUSIVE", "stock", 400, true},
      {"BEGIN EXCLUSIVE", "another", 400, false},
      {"SELECT 1", "another", 602, false},
      {"DELETE FROM profiles", "stock", 602, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sql) + ", " + c.id);
    ASSERT_FALSE(ProfileResolver::resolve_film(state, "stock", user));
    OtherProgram fetcher(base + "\\film_profiles_1_4.db");
    fetcher.exec(c.sql);
    EXPECT_EQ(ProfileResolver::resolve_film(state, c.id, user).value(), c.code);
    EXPECT_EQ(film.id, c.id);
    EXPECT_EQ(film.is_exist, c.kept);
    EXPECT_EQ(film.local_path.empty(), !c.kept);
    EXPECT_EQ(film.id_hash, c.kept ? string_hash("stock") : states::CLutFile::no_profile);
  }
}

TEST_F(Resolver, TreatsAPathOutOfTheBaseFolderAsMissing) {
  for (const char* file : {"vantorel\\x", "vantorel\\vexa-2\\x", "vantorel\\vexa\\x"}) folder.write(file, "");
  const std::pair<std::string, bool> cases[] = {
      {"\\LUTs\\..\\x", true},     {"/x", true},        {"\\..\\x", false}, {"-2\\x", false},
      {"/./LUTs//../../x", false}, {"\\.. \\x", false}, {"", false},        {std::string("\\..\0", 4), false},
  };
  platform::film::ProfileStorage writable(base, false);
  for (const auto& [local_path, inside] : cases) {
    const platform::film::Profile profile{{.id = "odd", .local_path = local_path}};
    ASSERT_FALSE(writable.update(profile, true));
    PrintMediaList::instance().reset({profile});
    film.id = print.id = "odd";
    EXPECT_FALSE(ProfileResolver::resolve(state, user));
    for (const states::CLutFile& reference : {film, print}) {
      EXPECT_EQ(reference.is_exist, inside) << local_path;
      EXPECT_EQ(reference.local_path, inside ? local_path : "");
    }
  }
}

TEST_F(Resolver, CarriesThePrintMediumsSettings) {
  PrintMediaList::instance().reset({{{.id = "print", .local_path = "\\p.xmp"}}});
  const struct {
    const char* id;
    bool enabled, has_file, normalize, compensate_paper, cineon;
  } steps[] = {
      {"cineon:film-log", true, false, false, true, true},
      {"print", true, true, false, true, false},
      {"cineon:film-log", false, true, true, false, false},
      {"unknown", true, false, true, false, false},
      {"kodak:endura-glossy:paper", true, false, false, false, false},
      {"linear", true, false, true, false, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.id);
    state.print_options.enabled = step.enabled;
    EXPECT_FALSE(ProfileResolver::resolve_print(state, step.id, user));
    EXPECT_EQ(print.id, step.id);
    EXPECT_EQ(print.is_exist, step.has_file);
    EXPECT_EQ(print.local_path.empty(), !step.has_file);
    EXPECT_EQ(film.normalize, step.normalize);
    EXPECT_EQ(state.film.compensate_paper, step.compensate_paper);
    EXPECT_EQ(state.print_options.cineon_print_space, step.cineon);
    if (!step.has_file) continue;
    EXPECT_EQ(print.get_path(), base + "\\p.xmp");
    EXPECT_EQ(print.cache_dir_path, base + "\\LUTs\\print\\cache");
  }
  EXPECT_EQ(print.get_path(), "");
}

TEST_F(Resolver, KeepsAPrintMediumThatIsNoLongerListedOnlyUnderItsOwnId) {
  state.print_options.enabled = true;
  for (const auto& [id, kept] : {std::pair{"print", true}, {"another", false}}) {
    PrintMediaList::instance().reset({{{.id = "print", .local_path = "\\p.xmp"}}});
    ASSERT_FALSE(ProfileResolver::resolve_print(state, "print", user));
    PrintMediaList::instance().reset();
    EXPECT_FALSE(ProfileResolver::resolve_print(state, id, user));
    EXPECT_EQ(print.id, id);
    EXPECT_EQ(print.is_exist, kept) << id;
    EXPECT_EQ(print.get_path(), kept ? base + "\\p.xmp" : base) << id;
  }
}

TEST_F(Resolver, LooksForACameraOnlyWhenTheInputIsOne) {
  installer.install_camera({"v", "V"}, {"m", "M"}, {"log", "Log"}, unchanged);
  EXPECT_FALSE(ProfileResolver::resolve_camera(state, "log", user));
  EXPECT_EQ(camera.get_path(), "");

  state.input.space.type = VNTL_Camera;
  state.input.camera.enabled = false;
  EXPECT_EQ(ProfileResolver::resolve(state, user).value(), 602) << "no film is chosen";
  EXPECT_EQ(camera.get_path(), "");

  film.id = "stock";
  EXPECT_FALSE(ProfileResolver::resolve(state, user));
  EXPECT_EQ(camera.get_path(), base + "\\LUTs\\camera\\log.xmp");
  EXPECT_EQ(camera.cache_dir_path, base + "\\LUTs\\camera\\cache");
  EXPECT_TRUE(camera.is_exist && state.input.camera.enabled);
  EXPECT_FALSE(state.film.compression_enabled);

  EXPECT_EQ(ProfileResolver::resolve_camera(state, "unknown", user).value(), 602);
  EXPECT_EQ(camera.local_path, "");
}

TEST_F(Resolver, ManagesWithoutABaseFolder) {
  const testing::ScopedEnv below_a_file("VANTOREL_USER_LOCAL", film_file);
  EXPECT_EQ(ProfileResolver::resolve_film(state, "stock", platform::User("vexa", 0)).value(), 400);
}

TEST_F(Resolver, TheStateFileIsWrittenWhetherOrNotItsFilmResolves) {
  for (const auto& [id, local_path] : {std::pair{"stock", "\\LUTs\\film\\stock.xmp"}, {"unknown", ""}}) {
    film.id = id;
    std::stringstream stream;
    EXPECT_FALSE(write_state_json(state, stream, user));
    EXPECT_EQ(nlohmann::json::parse(stream)["state"]["film"]["profile"]["local_path"], local_path);
  }
}

TEST(PrintMediaList, PutsProfilesBeforeTheLastMediumAndDropsOneWithoutItsFile) {
  PrintMediaList list({{.id = "first"}, {.id = "absent", .file = "absent.xmp"}, {.id = "last"}});
  list.reset({{{.id = "dropped"}}});
  list.reset({{{.id = "b"}}, {{.id = "a"}}});
  Texts order;
  for (const PrintMediaEntry& entry : list.entries()) {
    order.push_back(entry.id + (entry.target_white ? "*" : ""));
    EXPECT_EQ(entry.id_hash, string_hash(entry.id));
  }
  EXPECT_EQ(order, (Texts{"first", "b*", "a*", "last"}));
}

}  // namespace
}  // namespace vantorel
