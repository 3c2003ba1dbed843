/*
 * Runs the camera profile storage against a real database file in a temporary folder. A second
 * connection, `fetcher`, plays the other program that writes the file: it inserts or damages rows,
 * and the tests then check what a storage lists, finds or reports. The last test starts from an
 * empty folder and compares the created tables and indexes line by line.
 */
#include <ctime>

#include "fixtures.h"
#include "vantorel/user/profile_storage.h"

namespace vantorel::platform {
namespace {

Texts ids(const auto& records) {
  Texts result;
  for (const auto& record : records) result.push_back(record.id);
  return result;
}

// `storage` is writable and a member, so the tables exist by the time the constructor body adds
// rows. The rows come too late for that storage's own start-up work, which matters to the test of
// the hashes.
class CameraStorage : public UserFolderTest {
 protected:
  CameraStorage() {
    add("vendors", "late", "name, is_published", "'Z', 1");
    add("vendors", "v", "name, is_published", "'A', 1");
    add("vendors", "draft", "name", "'M'");
    add("models", "m", "name, vendor_id, is_published", "'M', 'v', 1");
    add("models", "other", "name, vendor_id, is_published", "'O', 'late', 1");
    // The profiles differ in `format_id` because a unique index covers the vendor, model and
    // format together.
    const std::string columns =
        "caption, format_id, is_video_enabled, db_version, vendor_id, model_id, revision, is_published";
    add("profiles", "log", columns, "'B', 'f1', 1, 1110, 'v', 'm', 1, 1");
    add("profiles", "raw", columns, "'A', 'f2', 1, 1111, 'v', 'm', 1, 1");
    add("profiles", "stills", columns, "'C', 'f3', 0, 0, 'v', 'm', 1, 1");
  }

  // The payload holds the id alone; whatever else the queries filter or sort by comes from
  // `columns` and `values`.
  void add(const std::string& table, const std::string& id, const std::string& columns,
           const std::string& values) {
    fetcher.exec("INSERT INTO " + table + " (id, data, " + columns + ") VALUES ('" + id + "', " +
                 blob({{"id", id}}) + ", " + values + ')');
  }

  camera::ProfileStorage storage{folder.path(), false};
  OtherProgram fetcher{folder / "camera_profile_1_4.db"};
};

TEST_F(CameraStorage, ListsPublishedRecordsInOrder) {
  EXPECT_EQ(ids(storage.get_vendors()), (Texts{"v", "late"}));
  EXPECT_EQ(ids(storage.get_models("v")), Texts{"m"});
  // Pasted into the SQL, this text would match every row; as a bound value it matches no vendor.
  EXPECT_EQ(ids(storage.get_models("' OR ''='")), Texts());
  // Ordered by caption, A before B; `stills` is missing as its `is_video_enabled` is 0.
  EXPECT_EQ(ids(storage.get_formats("v", "m")), (Texts{"raw", "log"}));
  EXPECT_EQ(ids(storage.get_formats("v", "m", 1111)), Texts{"raw"});

  const testing::ScopedEnv test_mode("VANTOREL_TEST_MODE_PROFILES", "1");
  EXPECT_EQ(storage.get_vendors().size(), 2U) << "the mode is fixed at construction";
  // A storage made now lists the unpublished `draft` as well, its name M falling between A and Z.
  EXPECT_EQ(ids(camera::ProfileStorage(folder.path(), true).get_vendors()), (Texts{"v", "draft", "late"}));

  // MessagePack never uses the byte c1, and one unreadable record empties the whole list.
  fetcher.exec("UPDATE vendors SET data = x'c1' WHERE id = 'late'");
  EXPECT_EQ(ids(storage.get_vendors()), Texts());
}

TEST_F(CameraStorage, AWritableOneFillsTheHashesOfGenerationsThatItKnows) {
  // The rows still have the default hash 0, and a read-only storage does not fill it in, so the
  // profile is not found.
  EXPECT_FALSE(camera::ProfileStorage(folder.path(), true).get_profile("log"));

  const camera::ProfileStorage writable(folder.path(), false);
  EXPECT_EQ(storage.get_profile("log").value().id, "log");
  EXPECT_EQ(storage.get_profile("stills").value().id, "stills");
  // Its `db_version` 1111 is newer than the 1110 of `log`, so its hash stays unfilled.
  const Expected<camera::Profile> newer = storage.get_profile("raw");
  ASSERT_FALSE(newer);
  EXPECT_EQ(newer.error().value(), 602);
  EXPECT_EQ(newer.error().message(), "Camera profile has not been found...");
}

using CameraSchema = UserFolderTest;

// The profile fetcher writes the same file, so its tables, defaults and indexes must be exactly these.
TEST_F(CameraSchema, IsCreatedOnlyByAWritableStorage) {
  const camera::ProfileStorage read_only(folder.path(), true);
  EXPECT_EQ(read_only.get_vendors().size(), 0U);
  EXPECT_EQ(read_only.get_profile("log").error().value(), 400);
  // Opening creates an empty file if there is none, so finding no tables shows that the read-only
  // storage made none.
  OtherProgram fetcher(folder / "camera_profile_1_4.db");
  EXPECT_EQ(fetcher.column("SELECT name FROM sqlite_master"), Texts());

  const std::int64_t before = std::time(nullptr);
  const camera::ProfileStorage writable(folder.path(), false);
  const std::int64_t after = std::time(nullptr);
  // The time of creation stands in for a row that gives none.
  const auto columns = [&](const std::string& table) {
    Texts lines = fetcher.columns(table);
    for (std::string& line : lines) {
      constexpr std::string_view updated_at = "updated_at INTEGER 1 ";
      if (!line.starts_with(updated_at)) continue;
      const std::int64_t time = std::stoll(line.substr(updated_at.size()));
      EXPECT_TRUE(time >= before && time <= after) << line;
      line = std::string(updated_at) + "now 0";
    }
    return lines;
  };
  const Texts named{"id TEXT 1 - 1",
                    "name TEXT 1 - 0",
                    "vendor_id TEXT 1 - 0",
                    "is_published INTEGER 1 0 0",
                    "updated_at INTEGER 1 now 0",
                    "data BLOB 1 - 0"};
  EXPECT_EQ(columns("formats"), named);
  EXPECT_EQ(columns("models"), named);
  EXPECT_EQ(columns("vendors"), (Texts{named[0], named[1], named[3], named[4], named[5]}));
  EXPECT_EQ(
      columns("profiles"),
      (Texts{"id TEXT 1 - 1", "hash INTEGER 1 0 0", "caption TEXT 1 - 0", "is_published INTEGER 1 0 0",
             "is_video_enabled INTEGER 1 0 0", "is_photo_enabled INTEGER 1 0 0", "db_version INTEGER 1 0 0",
             "updated_at INTEGER 1 now 0", "vendor_id TEXT 1 - 0", "model_id TEXT 1 - 0",
             "format_id TEXT 1 - 0", "revision INTEGER 1 - 0", "data BLOB 1 - 0"}));
  EXPECT_EQ(fetcher.indexes(),
            (Texts{"idx_format_name on formats (name)", "idx_format_vendor_id on formats (vendor_id)",
                   "idx_model_name on models (name)", "idx_model_vendor_id on models (vendor_id)",
                   "idx_profile_caption on profiles (caption)",
                   "idx_profile_id on profiles (vendor_id, model_id, format_id) unique",
                   "idx_profiles_table_hash on profiles (hash)", "idx_vendor_name on vendors (name)"}));
}

}  // namespace
}  // namespace vantorel::platform
