#include "vantorel/tools/profile_installer.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <SQLiteCpp/VariadicBind.h>

#include <stdexcept>

#include "vantorel/core/files.h"
#include "vantorel/core/hash.h"

namespace vantorel::tools {
namespace {

constexpr int all_writable = 0;

void require(const Error& error) {
  if (error) throw std::runtime_error(error.message());
}

/// The record's payload is the statement's last value.
template <class... Values>
void put_row(SQLite::Database& database, const char* sql, const Bytes& payload, const Values&... values) {
  SQLite::Statement statement(database, sql);
  SQLite::bind(statement, values...);
  statement.bind(static_cast<int>(sizeof...(values)) + 1, payload.data(), static_cast<int>(payload.size()));
  statement.exec();
}

}  // namespace

ProfileInstaller::ProfileInstaller(const std::string& container_name, int table_level)
    : user_(container_name, all_writable), table_level_(table_level) {
  for (const std::string& folder :
       {user_.camera_cache_folder(), user_.film_cache_folder(), user_.print_cache_folder()}) {
    require(create_directories_checked(folder));
  }
}

std::string ProfileInstaller::install_film(const Name& stock, const Exposures& tables) {
  return install_stock(*user_.get_film_storage(), user_.film_folder(true), stock, tables);
}

std::string ProfileInstaller::install_print(const Name& stock, const Exposures& tables) {
  return install_stock(*user_.get_print_storage(), user_.print_folder(true), stock, tables);
}

std::string ProfileInstaller::install_camera(const Name& vendor, const Name& model, const Name& format,
                                             const ColorFunction& table) {
  namespace camera = platform::camera;
  const camera::Profile profile{write_file(ProfileKind::camera, user_.camera_folder(true), format, {table}),
                                vendor.id, model.id, format.id};

  SQLite::Database database(to_system_path(user_.base_folder() + '\\' + camera::ProfileStorage::file_name),
                            SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(database);
  put_row(database, "REPLACE INTO vendors (id, name, is_published, data) VALUES (?, ?, 1, ?)",
          platform::to_payload(camera::Vendor{vendor.id, vendor.caption, vendor.caption}), vendor.id,
          vendor.caption);
  put_row(
      database, "REPLACE INTO models (id, name, vendor_id, is_published, data) VALUES (?, ?, ?, 1, ?)",
      platform::to_payload(camera::Model{model.id, model.caption, model.caption, {}, {format.id}, vendor.id}),
      model.id, model.caption, vendor.id);
  put_row(database,
          "REPLACE INTO profiles (id, hash, caption, is_published, is_video_enabled, is_photo_enabled,"
          " db_version, vendor_id, model_id, format_id, revision, data)"
          " VALUES (?, ?, ?, 1, 1, 1, ?, ?, ?, ?, ?, ?)",
          platform::to_payload(profile), profile.id, static_cast<std::int64_t>(string_hash(profile.id)),
          profile.caption, platform::current_db_version, vendor.id, model.id, format.id, profile.revision);
  transaction.commit();
  return user_.base_folder() + profile.local_path;
}

std::string ProfileInstaller::install_stock(platform::film::ProfileStorage& storage,
                                            const std::string& folder, const Name& stock,
                                            const Exposures& tables) const {
  platform::film::Profile profile{
      write_file(ProfileKind::film, folder, stock, {tables.under, tables.normal, tables.over})};
  profile.expand_mode = 0;
  profile.expand_impact = 1;
  require(storage.update(profile, true));
  return user_.base_folder() + profile.local_path;
}

platform::ProfileInfo ProfileInstaller::write_file(ProfileKind kind, const std::string& folder,
                                                   const Name& name,
                                                   const std::vector<ColorFunction>& tables) const {
  std::vector<Bytes> images;
  images.reserve(tables.size());
  for (const ColorFunction& table : tables) images.push_back(square_table_image(table, table_level_));
  const std::string xmp = profile_xmp(kind, images, {{"nsid", name.id}, {"nscaption", name.caption}});

  const std::string local_path = folder + '\\' + name.id + ".xmp";
  require(write_file_atomically(user_.base_folder() + local_path, xmp));
  return {.id = name.id,
          .file_size = xmp.size(),
          .revision = 1,
          .local_path = local_path,
          .caption = name.caption,
          .is_published = true};
}

}  // namespace vantorel::tools
