#include "camera/camera_schema.h"
#include "storage/database.h"
#include "vantorel/core/hash.h"
#include "vantorel/user/profile_storage.h"

namespace vantorel::platform::camera {
namespace {

/// Its first value is the test mode.
std::string select_published(const std::string& table, const std::string& rest) {
  return "SELECT data FROM " + table + " WHERE (is_published = 1 OR ?) " + rest;
}

void fill_hashes(SQLite::Database& connection) {
  for (const std::string& id : all_rows<std::string>(
           prepare(connection, "SELECT id FROM profiles WHERE hash = 0 AND db_version <= ? ORDER BY caption",
                   current_db_version))) {
    prepare(connection, "UPDATE profiles SET hash = ? WHERE id = ?", string_hash(id), id).exec();
  }
}

}  // namespace

ProfileStorage::ProfileStorage(const std::string& folder, bool read_only)
    : database_(std::make_unique<Database>(folder, file_name, "camera::ProfileStorage")) {
  if (read_only) return;
  database_->sync_schema_once(schema());
  std::ignore = database_->change(fill_hashes);  // A failure has been logged and rolled back.
}

ProfileStorage::~ProfileStorage() = default;

std::vector<Vendor> ProfileStorage::get_vendors() const {
  return database_->list<Vendor>(select_published("vendors", "ORDER BY name"), test_mode_);
}

std::vector<Model> ProfileStorage::get_models(const std::string& vendor_id) const {
  return database_->list<Model>(select_published("models", "AND vendor_id = ? ORDER BY name"), test_mode_,
                                vendor_id);
}

std::vector<Profile> ProfileStorage::get_formats(const std::string& vendor_id, const std::string& model_id,
                                                 int min_db_version) const {
  const std::string sql = select_published(
      "profiles",
      "AND vendor_id = ? AND model_id = ? AND is_video_enabled = 1 AND db_version >= ? ORDER BY caption");
  return database_->list<Profile>(sql, test_mode_, vendor_id, model_id, min_db_version);
}

Expected<Profile> ProfileStorage::get_profile(const std::string& id, int min_db_version) const {
  return get_profile_by_hash(string_hash(id), min_db_version);
}

Expected<Profile> ProfileStorage::get_profile_by_hash(std::uint64_t hash, int min_db_version) const {
  return database_->run<Profile>([&](SQLite::Database& connection) {
    const std::string sql = select_published("profiles", "AND hash = ? AND db_version >= ?");
    return first_row<Profile>(prepare(connection, sql, test_mode_, hash, min_db_version),
                              "Camera profile has not been found...");
  });
}

}  // namespace vantorel::platform::camera
