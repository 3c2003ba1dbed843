#pragma once

#include <array>

#include "panels/parameters.h"
#include "vantorel/user/profile_storage.h"

namespace vantorel::ofx {

/// The input panel's vendor, model and format lists. A project saves the three ids, and the lists are only
/// views of them.
class CameraSelectors {
 public:
  CameraSelectors(Parameters& parameters, const platform::camera::ProfileStorage& storage)
      : parameters_(parameters), storage_(storage) {}

  /// The rows of the lists with their download button, and those of the ids.
  static Controls choices();
  static Controls saved_ids();

  /// Fills the lists from the database, or empties them and greys them out.
  void list(bool source_is_camera);
  /// When `name` is one of the lists, saves its choice and the first record of each list below it. The lists
  /// are then out of date.
  bool save_choice(const std::string& name);

  /// That of a camera profile; empty when none is chosen.
  std::string format_id() { return saved_id(format); }

 private:
  enum Level : std::size_t { vendor, model, format, level_count };
  struct Option {
    std::string id;
    std::string caption;
  };
  using Options = std::vector<Option>;

  std::string saved_id(std::size_t level);
  /// What the database has below the ids saved for the levels above.
  Options query(std::size_t level);
  void show(std::size_t level);

  Parameters& parameters_;
  const platform::camera::ProfileStorage& storage_;
  std::array<Options, level_count> listed_;  ///< From each list's second option on.
};

}  // namespace vantorel::ofx
