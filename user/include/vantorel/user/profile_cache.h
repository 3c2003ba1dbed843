#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <string>

#include "vantorel/core/states/clut_file.h"
#include "vantorel/core/stream_space.h"
#include "vantorel/gpu/resource_cache.h"
#include "vantorel/gpu/texture.h"
#include "vantorel/user/profiles.h"

namespace vantorel {

/// A profile that could not be loaded for want of the host's memory. Its table would have become a texture of
/// the frame, which therefore fails as for a texture that the device has no room for, rather than pass as
/// finished without its stock.
class ProfileShortage : public texture::memory_exception {
 public:
  using texture::memory_exception::memory_exception;
};

/// The loaded profiles of one kind, shared by all frames and instances, and by the queues of a context. Any
/// thread may use it.
template <class Profile>
class ProfileCache {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  /// How long a failed request is not tried again. A file that does not load then costs a frame nothing, and
  /// one that is mended without a change of its size or time, as a copy that keeps the time, is soon seen.
  static constexpr std::chrono::seconds failure_memory{10};

  static ProfileCache& instance();

  /// The process has one, `instance`; a test may make its own, with a clock that it moves.
  explicit ProfileCache(Clock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

  /// Empty when the reference names no file, or one that is missing or cannot be loaded. The reason goes to
  /// the log. A request that failed is not tried again for `failure_memory`, unless its profile file is
  /// replaced or `clear` is called. One that fails for want of memory throws `ProfileShortage`, and is tried
  /// again at the next request. A file that changes after it has loaded is not noticed until `clear`.
  std::shared_ptr<const Profile> get(const LaunchContext& context, const states::CLutFile& file,
                                     const StreamSpace& space);
  /// Forgets the failed requests too.
  void clear();

  /// How many times a profile has been read, from its file or its disk cache. For diagnostics.
  std::size_t reads() const { return reads_; }

 private:
  struct Request {
    std::string path;
    std::string cache_folder;
    std::string space_id;
    int space_type;

    bool operator==(const Request&) const = default;
  };

  /// Tells one version of a profile file from another, for the fetcher replaces files whole.
  struct FileStamp {
    std::uintmax_t size;
    std::filesystem::file_time_type modified;

    bool operator==(const FileStamp&) const = default;
  };

  /// A file fails alike on every queue: device failures throw, and are never remembered.
  struct Failure {
    Request request;
    FileStamp stamp;
    std::chrono::steady_clock::time_point time;
  };

  /// A film of three 64-point tables takes 12 MB of a device's memory, and the queues of a context share it.
  static constexpr std::size_t capacity = 32;

  std::shared_ptr<const Profile> load_unless_failed(const LaunchContext& context,
                                                    const states::CLutFile& file, const Request& request);
  /// The last failure's reason when it does not load.
  Expected<std::shared_ptr<const Profile>> load(const LaunchContext& context, const states::CLutFile& file);
  bool has_failed(const Request& request, const FileStamp& stamp);
  void remember(const Failure& failure);
  /// Nothing for a file that cannot be looked at, which is then tried at every request.
  static std::optional<FileStamp> stamp_of(const std::string& path);

  Clock clock_;
  /// A load waits for its tables to be made, so they are ready for every queue of their context at once.
  ResourceCache<Request, const Profile> profiles_{capacity, Filing::by_context};
  std::mutex failures_mutex_;    ///< Never held around a load.
  std::list<Failure> failures_;  ///< The latest comes first.
  std::atomic<std::size_t> reads_ = 0;
};

extern template class ProfileCache<CameraProfile>;
extern template class ProfileCache<FilmProfile>;

using CameraProfileCache = ProfileCache<CameraProfile>;
using FilmProfileCache = ProfileCache<FilmProfile>;

/// For when the profile fetcher may have replaced files.
void clear_profile_caches();

}  // namespace vantorel
