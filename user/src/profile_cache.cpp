#include "vantorel/user/profile_cache.h"

#include <algorithm>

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
  static constexpr char noun[] = "camera";

  static Expected<ClutProfileData> read(const states::CLutFile& file, bool bypass_cache) {
    return clut_read(file.get_path(), profile_data_key, file.get_cache_dir_path(), bypass_cache);
  }
};

template <>
struct Kind<FilmProfile> {
  static constexpr char name[] = "Film";
  static constexpr char noun[] = "film";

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
  return profiles_.get(context.queue, request, [&] { return load_unless_failed(context, file, request); });
}

template <class Profile>
void ProfileCache<Profile>::clear() {
  profiles_.clear();
  const std::lock_guard lock(failures_mutex_);
  failures_.clear();
}

// A profile that does not load would otherwise be read, deciphered, decoded and uploaded on every frame that
// uses it.
template <class Profile>
std::shared_ptr<const Profile> ProfileCache<Profile>::load_unless_failed(const LaunchContext& context,
                                                                         const states::CLutFile& file,
                                                                         const Request& request) {
  // Taken before the read, so that a file replaced during it counts as new.
  const std::optional<FileStamp> stamp = stamp_of(request.path);
  if (stamp && has_failed(request, *stamp)) return nullptr;
  Expected<std::shared_ptr<const Profile>> profile = load(context, file);
  if (profile) return std::move(*profile);
  // Memory that ran short may be back at the next frame; and this frame would otherwise pass as finished
  // without its stock.
  if (profile.error().shortage) {
    throw ProfileShortage(format_error_message("There is not enough memory to load the %s profile %s",
                                               Kind<Profile>::noun, request.path.c_str()));
  }
  if (stamp) remember({request, *stamp, clock_()});
  return nullptr;
}

template <class Profile>
auto ProfileCache<Profile>::load(const LaunchContext& context, const states::CLutFile& file)
    -> Expected<std::shared_ptr<const Profile>> {
  // The disk cache has no checksum, so a table that does not load from it may yet be whole in the profile
  // file. One that does not load from the profile file would fail again.
  for (const bool bypass_cache : {false, true}) {
    ++reads_;
    const auto data = Kind<Profile>::read(file, bypass_cache);
    if (!data) {
      log_failure<Profile>(data.error().message());
      return Unexpected(data.error());
    }
    const auto profile = std::make_shared<Profile>(context);
    const Error error = profile->load(*data);
    if (!error) return profile;
    log_failure<Profile>(error.message());
    if (!data->from_disk_cache) return Unexpected(error);
  }
  return Unexpected(Error(error_code::failure));  // Not reached: the profile file is read last.
}

template <class Profile>
bool ProfileCache<Profile>::has_failed(const Request& request, const FileStamp& stamp) {
  const std::chrono::steady_clock::time_point now = clock_();
  const std::lock_guard lock(failures_mutex_);
  return std::ranges::any_of(failures_, [&](const Failure& failure) {
    return failure.request == request && failure.stamp == stamp && now - failure.time < failure_memory;
  });
}

template <class Profile>
auto ProfileCache<Profile>::stamp_of(const std::string& path) -> std::optional<FileStamp> {
  const std::filesystem::path file = to_filesystem_path(path);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return FileStamp{size, modified};
}

/// Replaces what was remembered of the same request, so that a file that keeps failing takes one place.
template <class Profile>
void ProfileCache<Profile>::remember(const Failure& failure) {
  const std::lock_guard lock(failures_mutex_);
  std::erase_if(failures_, [&](const Failure& other) { return other.request == failure.request; });
  failures_.push_front(failure);
  if (failures_.size() > capacity) failures_.pop_back();
}

template class ProfileCache<CameraProfile>;
template class ProfileCache<FilmProfile>;

void clear_profile_caches() {
  CameraProfileCache::instance().clear();
  FilmProfileCache::instance().clear();
}

}  // namespace vantorel
