/*
 * Runs the film and print profile storages against database files that a second connection,
 * `fetcher`, fills or locks as another program would. The fixture's own storage is read-only and
 * shows what listing and lookup accept. Tests of migration, retirement, renumbering or updates
 * construct a writable storage, which does its start-up work on the rows already there, and then
 * inspect the file through `fetcher`.
 */
#include "fixtures.h"
#include "vantorel/core/hash.h"
#include "vantorel/tools/profile_file.h"
#include "vantorel/user/profile_storage.h"

namespace vantorel::platform {
namespace {

// Independent of the storage's own schema, which `CreatesTheFetchersSchema` compares with it. The
// primary key `index` is an alias of the rowid, so SQLite numbers it when an insert leaves it out.
constexpr char fetcher_schema[] = R"(
  CREATE TABLE profiles ("index" INTEGER UNIQUE PRIMARY KEY NOT NULL, ordered_index INTEGER NOT NULL,
    updated_at INTEGER NOT NULL, id TEXT NOT NULL, caption TEXT NOT NULL, hash INTEGER NOT NULL,
    revision INTEGER NOT NULL, is_actual INTEGER NOT NULL DEFAULT 1, data BLOB NOT NULL,
    db_version INTEGER NOT NULL DEFAULT 0, is_published INTEGER NOT NULL DEFAULT 0,
    is_video_enabled INTEGER NOT NULL DEFAULT 1, is_photo_enabled INTEGER NOT NULL DEFAULT 1,
    color_type INTEGER NOT NULL DEFAULT 0, film_type INTEGER NOT NULL DEFAULT 0))";

class FilmStorage : public UserFolderTest {
 protected:
  FilmStorage() { fetcher.exec(fetcher_schema); }

  /// A published row; `change` is an SQL assignment to make to it.
  void add(const std::string& id, nlohmann::json patch = {{"revision", 1}},
           const std::string& change = "id = id") {
    patch["id"] = id;
    const nlohmann::json record = film_record(patch);
    // Each row gets `ordered_index` 77, so a renumbered one stands out. The hash is written as a
    // signed number, since SQLite would read a literal of 2^63 or more as floating point. `change`
    // then runs on the row just inserted; the default `id = id` alters nothing.
    fetcher.exec(
        "INSERT INTO profiles (ordered_index, updated_at, id, caption, hash, revision, is_published, data)"
        " VALUES (77, 0, '" +
        id + "', '', " + std::to_string(static_cast<std::int64_t>(string_hash(id))) + ", " +
        record["revision"].dump() + ", 1, " + blob(record) + "); UPDATE profiles SET " + change +
        " WHERE rowid = last_insert_rowid()");
  }

  std::string path = folder / "film_profiles_1_4.db";
  OtherProgram fetcher{path};
  film::ProfileStorage storage{folder.path(), true};
};

TEST_F(FilmStorage, ListsAndFindsWhatTheFetcherWrote) {
  add("b", {{"revision", 3}});
  // Both revisions are listed, but a lookup gives the higher, 5.
  add("b", {{"revision", 5}});
  add("a");  // Its hash has the top bit set.
  add("C");
  add("draft", {{"revision", 1}}, "is_published = 0");
  add("stills", {{"revision", 1}}, "is_video_enabled = 0");
  add("gone", {{"revision", 1}}, "is_actual = 0");

  // The rows share one `ordered_index` and caption, and the ids come in byte order, capitals
  // first. Rows that are unpublished, not for video or not actual are left out.
  EXPECT_EQ(storage.get_profiles(), (Texts{"C", "a", "b", "b"}));
  EXPECT_EQ(storage.get_profile("b").value().revision, 5);
  EXPECT_EQ(storage.get_index(storage.get_profile("a").value()), 77);
  EXPECT_EQ(storage.get_index({{.id = "gone"}}), -1);
  for (const auto& absent : {storage.get_profile("gone"), storage.get_profile("a", 1)}) {
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error().value(), 602);
    EXPECT_EQ(absent.error().message(), "Film profile has not been found...");
  }

  // Even the value 0 turns the mode on, and unlike the camera storage this one heeds a variable
  // set after its construction.
  const testing::ScopedEnv test_mode("VANTOREL_TEST_MODE_PROFILES", "0");
  EXPECT_EQ(storage.get_profiles(), (Texts{"C", "a", "b", "b", "draft"}));
}

TEST_F(FilmStorage, ReportsAnUnusableDatabaseAndLeavesItAlone) {
  const auto expect_failure = [](const film::ProfileStorage& broken, const char* reason) {
    EXPECT_EQ(broken.get_profiles(), Texts());
    EXPECT_EQ(broken.get_index({{.id = "a"}}), -1);
    const Expected<film::Profile> profile = broken.get_profile("a");
    ASSERT_FALSE(profile);
    EXPECT_EQ(profile.error().value(), 400);
    EXPECT_THAT(profile.error().message(), ::testing::HasSubstr(reason));
  };
  add("a");
  add("torn", {{"revision", 1}}, "data = x'c1'");
  const std::string before = contents(path);
  EXPECT_EQ(storage.get_profile("torn").error().value(), 400);
  EXPECT_EQ(storage.update({{.id = "new"}}).value(), 604);
  // The lock keeps a writable storage from doing its start-up work, and the file must come out of
  // it byte for byte the same.
  fetcher.exec("BEGIN EXCLUSIVE");
  expect_failure(film::ProfileStorage(folder.path(), false), "locked");
  fetcher.exec("ROLLBACK");
  EXPECT_EQ(contents(path), before);

  expect_failure(print::ProfileStorage(folder.path(), true), "no such table");
  const std::string garbage(5000, 'x');
  const std::string print_path = folder.write("print_profiles_1_4.db", garbage);
  expect_failure(print::ProfileStorage(folder.path(), false), "not a database");
  EXPECT_EQ(contents(print_path), garbage);
}

TEST_F(FilmStorage, CreatesTheFetchersSchema) {
  const print::ProfileStorage created(folder.path(), false);
  OtherProgram ours(folder / "print_profiles_1_4.db");
  // `quote` turns a missing default into the text NULL; a bare null would make the whole
  // concatenation null.
  const char* columns =
      R"(SELECT name || type || "notnull" || quote(dflt_value) || pk FROM pragma_table_info('profiles'))";
  EXPECT_EQ(ours.column(columns), fetcher.column(columns));
  EXPECT_EQ(ours.column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            (Texts{"instance", "profiles", "time_keys"}));
  const Texts keys{"index INTEGER 1 - 1", "instance_id INTEGER 1 - 0", "updated_at INTEGER 1 - 0",
                   "hash INTEGER 1 - 0"};
  EXPECT_EQ(ours.columns("instance"), keys);
  EXPECT_EQ(ours.columns("time_keys"), (Texts{keys[0], keys[1], keys[2], keys[3], "time INTEGER 1 - 0"}));
  EXPECT_EQ(ours.indexes(), (Texts{"idx_instance on instance (index)", "idx_instance_hash on instance (hash)",
                                   "idx_profiles_actual on profiles (hash, is_actual, db_version)",
                                   "idx_profiles_table_db_version on profiles (db_version)",
                                   "idx_profiles_table_hash on profiles (hash)",
                                   "idx_profiles_table_id on profiles (id, revision) unique",
                                   "idx_profiles_table_ordered_index on profiles (ordered_index)",
                                   "idx_time_keys_time on time_keys (instance_id, time)"}));
}

TEST_F(FilmStorage, StartUpMigratesRetiresCompletesAndRenumbers) {
  folder.write("b.xmp", tools::profile_xmp(tools::ProfileKind::film, {},
                                           {{"nsexpandBlendingMode", "2"}, {"nsexpandImpact", "0.25"}}));
  // Not valid XMP, which does not matter to the rows that name it: their `expand_mode` is set
  // already, so the file need only exist.
  folder.write("c.xmp", "never parsed");
  add("c", {{"local_path", "\\c.xmp"}, {"expand_mode", 1}, {"is_published", true}});
  add("a", {{"local_path", "\\missing.xmp"}});
  // This path leads to the parent folder, which exists, yet the row is retired like one whose file
  // is missing.
  add("escapes", {{"local_path", "\\.."}});
  add("torn", {{"revision", 1}}, "data = x'c1'");
  // A retired row stays retired when its file comes back, as nothing looks up a retired row.
  add("retired", {{"local_path", "\\c.xmp"}, {"expand_mode", 1}}, "is_actual = 0");
  add("stills", {{"local_path", "\\c.xmp"}, {"expand_mode", 1}}, "is_video_enabled = 0");
  for (const int revision : {1, 2})
    add("b", {{"local_path", "\\b.xmp"}, {"is_published", true}, {"revision", revision}});
  // Makes the columns differ from those wanted, so the table is rebuilt: `film_type` returns with
  // its default 0 and `obsolete` goes.
  fetcher.exec("ALTER TABLE profiles DROP COLUMN film_type; ALTER TABLE profiles ADD COLUMN obsolete TEXT");

  const film::ProfileStorage maintained(folder.path(), false);
  // `b10` means id b, `is_actual` 1, `film_type` 0. It appears once, as start-up leaves only one
  // of the two revisions of `b`.
  EXPECT_EQ(fetcher.column("SELECT id || is_actual || film_type FROM profiles ORDER BY id"),
            (Texts{"a00", "b10", "c10", "escapes00", "retired00", "stills10", "torn00"}));
  // Only what is listed is numbered afresh.
  EXPECT_EQ(fetcher.column("SELECT id || ':' || ordered_index FROM profiles WHERE id IN"
                           " ('b', 'c', 'retired', 'stills') ORDER BY id"),
            (Texts{"b:0", "c:1", "retired:77", "stills:77"}));
  EXPECT_EQ(storage.get_index({{.id = "b"}}), 0);
  EXPECT_EQ(storage.get_index({{.id = "c"}}), 1);
  EXPECT_EQ(storage.get_profile("b").value().expand_mode, 2);
  EXPECT_EQ(storage.get_profile("b").value().expand_impact, 0.25f);
}

TEST_F(FilmStorage, UpdateWritesOnlyWhatIsNewOrChanged) {
  // The stored row starts at revision 7 with an empty caption and is altered by `stored`. An
  // update with the same revision and `db_version` 1110 writes nothing, while revision 8, force,
  // the older 1000 or a differing `is_published` makes it write.
  const struct {
    const char* stored;
    int revision;
    bool force, written;
  } cases[] = {
      {"db_version = 1110", 7, false, false},
      {"db_version = 1110", 8, false, true},
      {"db_version = 1110", 7, true, true},
      {"db_version = 1000", 7, false, true},
      {"db_version = 1110, is_published = 0", 7, false, true},
  };
  film::ProfileStorage writable(folder.path(), false);
  for (const auto& c : cases) {
    fetcher.exec("DELETE FROM profiles");
    add("a", {{"revision", 7}}, c.stored);
    EXPECT_FALSE(writable.update(
        {{.id = "a", .revision = c.revision, .caption = "it's new", .is_published = true}}, c.force));
    // One row is expected each time, so a written revision 8 replaces the 7 rather than joining
    // it. Unwritten, the caption stays empty and only `1110` is left.
    EXPECT_EQ(fetcher.column("SELECT caption || db_version FROM profiles"),
              Texts{c.written ? "it's new1110" : "1110"})
        << c.stored;
  }
}

}  // namespace
}  // namespace vantorel::platform
