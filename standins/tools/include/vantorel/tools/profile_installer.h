#pragma once

#include "vantorel/tools/profile_file.h"
#include "vantorel/user/user.h"

namespace vantorel::tools {

struct Name {
  std::string id;  ///< A profile's id also names its file.
  std::string caption;
};

/// The tables of a film or a print stock.
struct Exposures {
  ColorFunction under;
  ColorFunction normal;
  ColorFunction over;

  static Exposures all(const ColorFunction& function) { return {function, function, function}; }
};

/// Installs published profiles as the fetcher does: a file, its cache folder and its database rows.
/// Each call replaces what had the same id, returns the file's path and throws on failure.
class ProfileInstaller {
 public:
  /// The container lies below "VANTOREL_USER_LOCAL". Tables get `table_level`^2 points per axis.
  explicit ProfileInstaller(const std::string& container_name, int table_level = 4);

  std::string install_film(const Name& stock, const Exposures& tables);
  std::string install_print(const Name& stock, const Exposures& tables);
  std::string install_camera(const Name& vendor, const Name& model, const Name& format,
                             const ColorFunction& table);

 private:
  std::string install_stock(platform::film::ProfileStorage& storage, const std::string& folder,
                            const Name& stock, const Exposures& tables) const;
  platform::ProfileInfo write_file(ProfileKind kind, const std::string& folder, const Name& name,
                                   const std::vector<ColorFunction>& tables) const;

  platform::User user_;
  int table_level_;
};

}  // namespace vantorel::tools
