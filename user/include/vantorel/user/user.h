#pragma once

#include "vantorel/user/profile_storage.h"

namespace vantorel::platform {

/// What the plug-in keeps on disk for its user. Any thread may use it.
class User {
 public:
  /// Bits of the constructor's flag word.
  static constexpr int film_and_print_read_only = 4;
  static constexpr int camera_read_only = 8;
  static constexpr int read_only = film_and_print_read_only | camera_read_only;

  /// Creates the base folder. Should that fail, the object still works and finds no profiles.
  User(std::string container_name, int flags);

  const std::string& container_name() const { return container_name_; }
  const std::string& base_folder() const { return base_folder_; }

  std::string camera_folder(bool relative = false) const { return lut_folder("camera", relative); }
  std::string film_folder(bool relative = false) const { return lut_folder("film", relative); }
  std::string print_folder(bool relative = false) const { return lut_folder("print", relative); }

  std::string camera_cache_folder() const { return camera_folder() + cache_suffix; }
  std::string film_cache_folder() const { return film_folder() + cache_suffix; }
  std::string print_cache_folder() const { return print_folder() + cache_suffix; }

  camera::ProfileStorage* get_camera_storage() const { return camera_storage_.get(); }
  film::ProfileStorage* get_film_storage() const { return film_storage_.get(); }
  print::ProfileStorage* get_print_storage() const { return print_storage_.get(); }

 private:
  static constexpr char cache_suffix[] = "\\cache";

  std::string lut_folder(const char* kind, bool relative) const;

  std::string container_name_;
  std::string base_folder_;
  std::unique_ptr<camera::ProfileStorage> camera_storage_;
  std::unique_ptr<film::ProfileStorage> film_storage_;
  std::unique_ptr<print::ProfileStorage> print_storage_;
};

}  // namespace vantorel::platform
