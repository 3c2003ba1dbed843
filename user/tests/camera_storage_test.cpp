#include "fixtures.h"
#include "vantorel/user/profile_storage.h"

namespace vantorel::platform {
namespace {

Texts ids(const auto& records) {
  Texts result;
  for (const auto& record : records) result.push_back(record.id);
  return result;
}

class CameraStorage : public UserFolderTest {
 protected:
  CameraStorage() {
    add("vendors", "late", "name, is_published", "'Z', 1");
    add("vendors", "v", "name, is_published", "'A', 1");
    add("vendors", "draft", "name", "'M'");
    add("models", "m", "name, vendor_id, is_published", "'M', 'v', 1");
    add("models", "other", "name, vendor_id, is_published", "'O', 'late', 1");
    const std::string columns =
        "caption, format_id, is_video_enabled, db_version, vendor_id, model_id, revision, is_published";
    add("profiles", "log", columns, "'B', 'f1', 1, 1110, 'v', 'm', 1, 1");
    add("profiles", "raw", columns, "'A', 'f2', 1, 1111, 'v', 'm', 1, 1");
    add("profiles", "stills", columns, "'C', 'f3', 0, 0, 'v', 'm', 1, 1");
  }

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
  EXPECT_EQ(ids(storage.get_models("' OR ''='")), Texts());
  EXPECT_EQ(ids(storage.get_formats("v", "m")), (Texts{"raw", "log"}));
  EXPECT_EQ(ids(storage.get_formats("v", "m", 1111)), Texts{"raw"});

  const testing::ScopedEnv test_mode("VANTOREL_TEST_MODE_PROFILES", "1");
  EXPECT_EQ(storage.get_vendors().size(), 2U) << "the mode is fixed at construction";
  EXPECT_EQ(ids(camera::ProfileStorage(folder.path(), true).get_vendors()), (Texts{"v", "draft", "late"}));

  fetcher.exec("UPDATE vendors SET data = x'c1' WHERE id = 'late'");
  EXPECT_EQ(ids(storage.get_vendors()), Texts());
}

TEST_F(CameraStorage, AWritableOneFillsTheHashesOfGenerationsThatItKnows) {
  EXPECT_FALSE(camera::ProfileStorage(folder.path(), true).get_profile("log"));

  const camera::ProfileStorage writable(folder.path(), false);
  EXPECT_EQ(storage.get_profile("log").value().id, "log");
  EXPECT_EQ(storage.get_profile("stills").value().id, "stills");
  const Expected<camera::Profile> newer = storage.get_profile("raw");
  ASSERT_FALSE(newer);
  EXPECT_EQ(newer.error().value(), 602);
  EXPECT_EQ(newer.error().message(), "Camera profile has not been found...");
}

}  // namespace
}  // namespace vantorel::platform
