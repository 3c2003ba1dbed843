/*
 * Sets up the folder of one container and opens its camera, film and print storages there, each
 * read-only or writable by `flags`.
 */
#include "vantorel/user/user.h"

#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"
#include "vantorel/core/log.h"

namespace vantorel::platform {
namespace {

std::string create_base_folder(const std::string& container_name) {
  std::string root = get_env_utf8("VANTOREL_USER_LOCAL");
  if (root.empty()) root = local_app_data_folder();
  std::string folder = root + "\\vantorel\\" + container_name;
  // A failure is only logged; the path is returned all the same, and the storages are opened on
  // it.
  if (const Error error = create_directories_checked(folder)) {
    log_message("UserWin container storage %s could not be created: %s", folder.c_str(),
                error.message().c_str());
  }
  return folder;
}

}  // namespace

User::User(std::string container_name, int flags)
    : container_name_(std::move(container_name)),
      base_folder_(create_base_folder(container_name_)),
      camera_storage_(std::make_unique<camera::ProfileStorage>(base_folder_, flags & camera_read_only)),
      film_storage_(std::make_unique<film::ProfileStorage>(base_folder_, flags & film_and_print_read_only)),
      print_storage_(
          std::make_unique<print::ProfileStorage>(base_folder_, flags & film_and_print_read_only)) {}

// The relative form keeps its leading backslash, so appending it to the base folder gives the
// absolute one: `\LUTs\film` for the kind `film`.
std::string User::lut_folder(const char* kind, bool relative) const {
  return (relative ? std::string() : base_folder_) + "\\LUTs\\" + kind;
}

}  // namespace vantorel::platform
