#include <ctime>

#include "film/film_schema.h"
#include "local_path.h"
#include "storage/database.h"
#include "vantorel/core/files.h"
#include "vantorel/core/hash.h"
#include "vantorel/core/log.h"
#include "vantorel/user/profile_reader.h"
#include "vantorel/user/profile_storage.h"

namespace vantorel::platform::film {
namespace {

/// Its one value is the test mode.
std::string select_listed(const std::string& column) {
  return "SELECT " + column +
         " FROM profiles WHERE is_actual = 1 AND db_version >= -1 AND is_video_enabled = 1"
         " AND (is_published = 1 OR ?) ORDER BY id";
}

Expected<Profile> find_newest(SQLite::Database& connection, std::uint64_t hash, int min_db_version) {
  return first_row<Profile>(prepare(connection,
                                    "SELECT data FROM profiles WHERE hash = ? AND is_actual = 1"
                                    " AND db_version >= ? ORDER BY revision DESC",
                                    hash, min_db_version),
                            "Film profile has not been found...");
}

void renumber(SQLite::Database& connection) {
  int position = 0;
  for (const std::int64_t row :
       all_rows<std::int64_t>(prepare(connection, select_listed(R"("index")"), profile_test_mode()))) {
    prepare(connection, R"(UPDATE profiles SET ordered_index = ? WHERE "index" = ?)", position++, row).exec();
  }
}

bool is_stored(SQLite::Database& connection, const Profile& profile) {
  SQLite::Statement newest = prepare(connection,
                                     "SELECT revision, db_version, is_published FROM profiles"
                                     " WHERE hash = ? AND is_actual = 1 ORDER BY revision DESC",
                                     string_hash(profile.id));
  return newest.executeStep() &&
         profile.revision <= static_cast<std::uint16_t>(newest.getColumn(0).getInt()) &&
         newest.getColumn(1).getInt() >= current_db_version &&
         (newest.getColumn(2).getInt() != 0) == profile.is_published;
}

void write(SQLite::Database& connection, const Profile& profile) {
  prepare(connection, "DELETE FROM profiles WHERE id = ? AND revision <= ?", profile.id, profile.revision)
      .exec();
  prepare(connection,
          "INSERT INTO profiles (ordered_index, updated_at, id, caption, hash, revision, is_actual, data,"
          " db_version, is_published, is_video_enabled, is_photo_enabled, color_type, film_type)"
          " VALUES (0, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
          std::time(nullptr), profile.id, profile.caption, string_hash(profile.id),
          static_cast<std::uint16_t>(profile.revision), to_payload(profile), current_db_version,
          profile.is_published, profile.is_video_enabled, profile.is_photo_enabled, profile.color_type,
          profile.film_type)
      .exec();
  renumber(connection);
}

/// Nothing for a row that cannot be decoded, or whose file cannot be read.
std::optional<Profile> find_installed(SQLite::Database& connection, std::uint64_t hash,
                                      const std::string& folder) try {
  Expected<Profile> profile = find_newest(connection, hash, any_db_version);
  if (!profile || !stays_inside_folder(profile->local_path)) return std::nullopt;
  if (check_file_access(folder + profile->local_path, FileAccess::read)) return std::nullopt;
  return std::move(*profile);
} catch (const SQLite::Exception&) {
  throw;  // This says nothing about the row, which must not be retired for it.
} catch (const std::exception&) {
  return std::nullopt;
}

void check_row(SQLite::Database& connection, std::int64_t row, const std::string& folder,
               const std::string& log_name) {
  const Expected<std::uint64_t> hash =
      first_row<std::uint64_t>(prepare(connection, R"(SELECT hash FROM profiles WHERE "index" = ?)", row));
  if (!hash) return;  // Completing another revision has replaced the row.

  std::optional<Profile> profile = find_installed(connection, *hash, folder);
  prepare(connection, R"(UPDATE profiles SET is_actual = ? WHERE "index" = ?)", profile.has_value(), row)
      .exec();
  if (!profile || profile->expand_mode >= 0) return;

  if (const Expected<MlutProfileData> file = mlut_read(folder + profile->local_path)) {
    profile->expand_mode = mlut_expand_blending_mode(*file);
    profile->expand_impact = mlut_expand_impact(*file);
    write(connection, *profile);
    log_message(" **** %s profile %s is updated", log_name.c_str(), profile->id.c_str());
  }
}

}  // namespace

ProfileStorage::ProfileStorage(const std::string& folder, bool read_only)
    : ProfileStorage(folder, "film_profiles_1_4.db", read_only) {}

ProfileStorage::ProfileStorage(const std::string& folder, const std::string& file_name, bool read_only)
    : read_only_(read_only),
      database_(std::make_unique<Database>(folder, file_name, "ProfileStorage[" + file_name + ']')) {
  if (!read_only) maintain(folder);
}

ProfileStorage::~ProfileStorage() = default;

std::vector<std::string> ProfileStorage::get_profiles() const {
  return database_->list<std::string>(select_listed("id"), profile_test_mode());
}

Expected<Profile> ProfileStorage::get_profile(const std::string& id, int min_db_version) const {
  return database_->run<Profile>(
      [&](SQLite::Database& connection) { return find_newest(connection, string_hash(id), min_db_version); });
}

// A failure means only that the profile has no place in the list.
int ProfileStorage::get_index(const Profile& profile) const {
  const auto position = [&](SQLite::Database& connection) {
    return first_row<int>(prepare(connection,
                                  "SELECT ordered_index FROM profiles WHERE hash = ? AND is_actual = 1",
                                  string_hash(profile.id)));
  };
  return database_->run<int>(position, Database::Report::silent).value_or(-1);
}

Error ProfileStorage::update(const Profile& profile, bool force) {
  if (read_only_) return Error(error_code::unusable_store, "Profile db is read only");
  return database_->change([&](SQLite::Database& connection) {
    const bool changed = force || !is_stored(connection, profile);
    if (changed) write(connection, profile);
    log_message(" **** %s profile %s is %s", database_->log_name().c_str(), profile.id.c_str(),
                changed ? "updated" : "actual");
  });
}

// A step that fails has been logged and rolled back, and the storage works with the file as it is.
void ProfileStorage::maintain(const std::string& folder) {
  database_->sync_schema_once(schema());
  std::ignore = database_->change([&](SQLite::Database& connection) {
    for (const std::int64_t row :
         all_rows<std::int64_t>(prepare(connection, R"(SELECT "index" FROM profiles ORDER BY id)"))) {
      check_row(connection, row, folder, database_->log_name());
    }
  });
  std::ignore = database_->change(renumber);
}

}  // namespace vantorel::platform::film
