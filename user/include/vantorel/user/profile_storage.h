#pragma once

#include <memory>

#include "vantorel/core/error.h"
#include "vantorel/user/records.h"

// The profile databases. The profile fetcher writes them, perhaps while we read, so every operation opens
// the file afresh and none waits for a lock. Any thread may call any operation, and none throws: a list that
// cannot be read is empty.
namespace vantorel::platform {

class Database;

/// The format generation of the rows that we write.
constexpr int current_db_version = 1110;
/// As a least generation, it admits every row.
constexpr int any_db_version = -1;

/// Whether "VANTOREL_TEST_MODE_PROFILES" is set, which lets unpublished profiles be listed.
bool profile_test_mode();

/// The stock that the film panel falls back on.
inline constexpr char default_film_profile_id[] = "kodak-vision3-250d";

namespace film {

class ProfileStorage {
 public:
  /// A writable storage brings the schema up to date and checks which profile files are still there.
  ProfileStorage(const std::string& folder, bool read_only);
  ~ProfileStorage();

  /// The ids to offer, in byte order and once for each revision.
  std::vector<std::string> get_profiles() const;
  /// The newest revision whose file was there at the last check.
  Expected<Profile> get_profile(const std::string& id, int min_db_version = any_db_version) const;
  /// The profile's position in the list, or -1.
  int get_index(const Profile& profile) const;

  /// Writes a profile that is new or has changed, in place of its revisions up to this one.
  Error update(const Profile& profile, bool force = false);

 protected:
  ProfileStorage(const std::string& folder, const std::string& file_name, bool read_only);

 private:
  void maintain(const std::string& folder);

  bool read_only_;
  std::unique_ptr<Database> database_;
};

}  // namespace film

namespace print {

class ProfileStorage : public film::ProfileStorage {
 public:
  ProfileStorage(const std::string& folder, bool read_only)
      : film::ProfileStorage(folder, "print_profiles_1_4.db", read_only) {}
};

}  // namespace print

namespace camera {

class ProfileStorage {
 public:
  static constexpr char file_name[] = "camera_profile_1_4.db";

  /// A writable storage brings the schema up to date and fills in missing hashes.
  ProfileStorage(const std::string& folder, bool read_only);
  ~ProfileStorage();

  std::vector<Vendor> get_vendors() const;
  std::vector<Model> get_models(const std::string& vendor_id) const;
  std::vector<Profile> get_formats(const std::string& vendor_id, const std::string& model_id,
                                   int min_db_version = any_db_version) const;

  Expected<Profile> get_profile(const std::string& id, int min_db_version = any_db_version) const;
  Expected<Profile> get_profile_by_hash(std::uint64_t hash, int min_db_version = any_db_version) const;

 private:
  bool test_mode_ = profile_test_mode();
  std::unique_ptr<Database> database_;
};

}  // namespace camera
}  // namespace vantorel::platform
