#pragma once

#include <cstdint>
#include <string>

#include "vantorel/core/hash.h"

namespace vantorel::states {

/// Names a camera, film or print profile and, once resolved, says where its file is.
struct CLutFile {
  static constexpr std::uint64_t no_profile = ~std::uint64_t{0};

  std::string id;
  bool is_exist = false;  ///< The file was readable when the reference was resolved.
  bool normalize = true;
  std::uint64_t id_hash = no_profile;
  std::string local_path;  ///< Continues `storage_dir_path`, separator included.
  std::string cache_dir_path;
  std::string storage_dir_path;

  std::string get_id() const { return id; }
  std::string get_path() const { return storage_dir_path + local_path; }
  std::string get_cache_dir_path() const { return cache_dir_path; }

  void set_cache_dir_path(std::string path) { cache_dir_path = std::move(path); }
  void set_storage_dir_path(std::string path) { storage_dir_path = std::move(path); }

  void set_id(std::string profile_id, std::string path) {
    id = std::move(profile_id);
    id_hash = string_hash(id);
    local_path = std::move(path);
  }

  /// Takes a record of any profile database.
  template <class Profile>
  void assign_profile(const Profile& profile) {
    set_id(profile.id, profile.local_path);
  }
};

}  // namespace vantorel::states
