#include "vantorel/user/profile_cache.h"

#include "vantorel/core/files.h"
#include "vantorel/core/log.h"
#include "vantorel/user/profile_cipher.h"

namespace vantorel {
namespace {

template <class Profile>
struct Kind;

template <>
struct Kind<CameraProfile> {
  static constexpr char name[] = "Camera";

  static Expected<ClutProfileData> read(const states::CLutFile& file, bool bypass_cache) {
    return clut_read(file.get_path(), profile_data_key, file.get_cache_dir_path(), bypass_cache);
  }
};

template <>
struct Kind<FilmProfile> {
  static constexpr char name[] = "Film";

  static Expected<MlutProfileData> read(const states::CLutFile& file, bool bypass_cache) {
    auto data = mlut_read(file.get_path(), profile_data_key, file.get_cache_dir_path(), bypass_cache);
    if (data) {
      log_message(" **********  Film Profile Cache load: %s: %s from cache dir: %s",
                  mlut_profile_id(*data).c_str(), file.get_path().c_str(), file.get_cache_dir_path().c_str());
    }
    return data;
  }
};

template <class Profile>
void log_failure(const std::string& reason) {
  log_message(" **********  %s Profile Cache error: %s", Kind<Profile>::name, reason.c_str());
}

template <class Profile>
std::shared_ptr<const Profile> load(const LaunchContext& context, const states::CLutFile& file) {
  // The disk cache has no checksum, so a table that does not load may yet be whole in the profile file.
  for (const bool bypass_cache : {false, true}) {
    const auto data = Kind<Profile>::read(file, bypass_cache);
    if (!data) {
      log_failure<Profile>(data.error().message());
      break;
    }
    const auto profile = std::make_shared<Profile>(context);
    const Error error = profile->load(*data);
    if (!error) return profile;
    log_failure<Profile>(error.message());
  }
  return nullptr;
}

}  // namespace

template <class Profile>
ProfileCache<Profile>& ProfileCache<Profile>::instance() {
  static ProfileCache cache;
  return cache;
}

template <class Profile>
std::shared_ptr<const Profile> ProfileCache<Profile>::get(const LaunchContext& context,
                                                          const states::CLutFile& file,
                                                          const StreamSpace& space) {
  if (file.local_path.empty()) return nullptr;
  const Request request{file.get_path(), file.get_cache_dir_path(), space.id, space.type};
  if (check_file_access(request.path, FileAccess::exists)) {
    log_failure<Profile>("file " + request.path + " not found");
    return nullptr;
  }
  return profiles_.get(context.queue, request, [&] { return load<Profile>(context, file); });
}

template class ProfileCache<CameraProfile>;
template class ProfileCache<FilmProfile>;

void clear_profile_caches() {
  CameraProfileCache::instance().clear();
  FilmProfileCache::instance().clear();
}

}  // namespace vantorel
