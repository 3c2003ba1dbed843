#pragma once

#include <mutex>
#include <optional>

#include "vantorel/user/records.h"

namespace vantorel {

/// Something that a print can be made on.
struct PrintMediaEntry {
  std::string id;
  std::string caption;
  std::string file;
  std::uint64_t id_hash = 0;
  bool is_builtin = false;  ///< The medium needs no profile file.
  bool compensate_paper = false;
  bool normalize = false;
  bool target_white = false;  ///< The panel offers its "Target White" slider.
  bool cineon_print_space = false;
  bool in_user_storage = true;  ///< `file` continues the user's base folder.
};

/// The media on offer, shared by all effect instances. Any thread may use it.
class PrintMediaList {
 public:
  static PrintMediaList& instance();

  /// The files that these media name are among the bundle's resources. The first medium must need none.
  explicit PrintMediaList(std::vector<PrintMediaEntry> bundled_media);

  /// Goes back to the bundled media and puts the profiles before the last of them. It is one step, so that
  /// no frame of another instance finds its medium missing halfway.
  void reset(const std::vector<platform::film::Profile>& profiles = {});

  std::vector<PrintMediaEntry> entries() const;
  std::optional<PrintMediaEntry> find(const std::string& id) const;
  PrintMediaEntry front() const;

 private:
  const std::vector<PrintMediaEntry> bundled_media_;
  mutable std::mutex mutex_;
  std::vector<PrintMediaEntry> entries_;
};

}  // namespace vantorel
