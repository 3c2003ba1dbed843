#pragma once

#include "vantorel/core/states/clut_file.h"
#include "vantorel/core/stream_space.h"
#include "vantorel/gpu/resource_cache.h"
#include "vantorel/user/profiles.h"

namespace vantorel {

/// The loaded profiles of one kind, shared by all frames and instances. Any thread may use it.
template <class Profile>
class ProfileCache {
 public:
  static ProfileCache& instance();

  /// Empty when the reference names no file, or one that is missing or cannot be loaded. The reason goes to
  /// the log, and the next request tries again. A file that changes is not noticed until `clear`.
  std::shared_ptr<const Profile> get(const LaunchContext& context, const states::CLutFile& file,
                                     const StreamSpace& space);
  void clear() { profiles_.clear(); }

 private:
  struct Request {
    std::string path;
    std::string cache_folder;
    std::string space_id;
    int space_type;

    bool operator==(const Request&) const = default;
  };

  /// A film of three 64-point tables takes 12 MB of a device's memory.
  static constexpr std::size_t capacity = 32;

  ProfileCache() = default;

  ResourceCache<Request, const Profile> profiles_{capacity};
};

extern template class ProfileCache<CameraProfile>;
extern template class ProfileCache<FilmProfile>;

using CameraProfileCache = ProfileCache<CameraProfile>;
using FilmProfileCache = ProfileCache<FilmProfile>;

/// For when the profile fetcher may have replaced files.
void clear_profile_caches();

}  // namespace vantorel
