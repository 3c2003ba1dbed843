#include "vantorel/user/profile_cache.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exiv2/error.hpp>
#include <functional>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>

#include "vantorel/core/files.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/testing/address_space_limit.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/sandbox.h"
#include "vantorel/tools/profile_file.h"

namespace vantorel::testing {
namespace {

using tools::ProfileKind;

Bytes flat_table(float level) {
  return tools::square_table_image([=](tools::Rgb) { return tools::Rgb{level, level, level}; }, 2);
}

Bytes black_image(const char* extension, int width, int height) {
  Bytes encoded;
  cv::imencode(extension, cv::Mat::zeros(height, width, CV_8UC3), encoded);
  return encoded;
}

Bytes truncated_table() {
  Bytes table = flat_table(0.5f);
  table.resize(table.size() / 2);
  return table;
}

/// The same as `flat_table`, but for a byte of its pixels that no decoder takes.
Bytes damaged_table(float level) {
  Bytes table = flat_table(level);
  table[table.size() / 2] ^= 0xff;
  return table;
}

float level_of(const std::shared_ptr<const CLut>& table) { return download(table->get_texture()).at(0, 0).r; }

class ProfileCaches : public ::testing::Test {
 protected:
  void write(ProfileKind kind, const std::vector<Bytes>& tables) const {
    folder.write("stock.xmp", tools::profile_xmp(kind, tables));
  }
  auto film() const { return FilmProfileCache::instance().get(device(), file, {}); }
  auto camera() const { return CameraProfileCache::instance().get(device(), file, {}); }

  TemporaryFolder folder;
  states::CLutFile file{.local_path = "\\stock.xmp", .storage_dir_path = folder.path()};
};

/// Queues of the default device up to the first of another context than the test's queue: the device's
/// first context has only so many.
std::vector<std::unique_ptr<QueueLease>> leases_up_to_another_context() {
  constexpr int most_leases = 64;
  std::vector<std::unique_ptr<QueueLease>> leases;
  const std::uint64_t context = backend::key_of(device().queue).context;
  for (int lease = 0; lease < most_leases; ++lease) {
    leases.push_back(std::make_unique<QueueLease>(gpu_device_cache::instance().get_default_device()));
    if (backend::key_of(leases.back()->get()).context != context) return leases;
  }
  throw std::runtime_error("the device's queues are all of one context");
}

TEST_F(ProfileCaches, ShareAProfileOnlyWithinOneRequestAndContext) {
  write(ProfileKind::film, {flat_table(0.25f), flat_table(0.5f)});
  const auto profile = film();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->get_lut(FilmProfile::normal)->get_lut_size(), 4);
  EXPECT_NEAR(level_of(profile->get_lut(FilmProfile::normal)), 0.5f, 1e-4f);
  EXPECT_FALSE(profile->get_lut(FilmProfile::over));
  EXPECT_EQ(film(), profile);

  const auto leases = leases_up_to_another_context();
  FilmProfileCache& cache = FilmProfileCache::instance();
  EXPECT_EQ(cache.get({leases.front()->get()}, file, {}), profile) << "Another queue of its context.";
  for (const auto& another :
       {cache.get({leases.back()->get()}, file, {}), cache.get(device(), file, {.type = VNTL_Camera}),
        cache.get(device(), file, {.id = "apple_gamma"})}) {
    EXPECT_TRUE(another);
    EXPECT_NE(another, profile);
  }
}

TEST_F(ProfileCaches, SeeAChangedFileOnlyOnceCleared) {
  EXPECT_FALSE(camera());
  write(ProfileKind::camera, {flat_table(0.25f)});
  const auto before = camera();
  ASSERT_TRUE(before);

  write(ProfileKind::camera, {flat_table(0.75f)});
  EXPECT_EQ(camera(), before);
  clear_profile_caches();
  ASSERT_TRUE(camera());
  EXPECT_NEAR(level_of(camera()->get_lut()), 0.75f, 1e-4f);
  EXPECT_NEAR(level_of(before->get_lut()), 0.25f, 1e-4f);
}

TEST_F(ProfileCaches, KeepNoProfileWhoseImageIsNoTable) {
  const Bytes truncated = truncated_table();
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"no image", Bytes(40, 7)},
      {"truncated", truncated},
      {"one pixel", black_image(".png", 1, 1)},
      {"not square", black_image(".bmp", 8, 27)},
      {"not a cube", black_image(".bmp", 9, 9)},
      {"too wide", black_image(".bmp", 17 * 17 * 17, 2)},
  };
  for (const auto& c : cases) {
    write(ProfileKind::camera, {c.image});
    EXPECT_FALSE(camera()) << c.name;
    write(ProfileKind::film, {flat_table(0.5f), c.image, flat_table(0.5f)});
    EXPECT_FALSE(film()) << c.name;
  }
  write(ProfileKind::film, {flat_table(0.5f)});
  EXPECT_TRUE(film());
}

TEST_F(ProfileCaches, ReadAFilmThatFailsOnlyOnceUntilItsFileIsReplaced) {
  file.cache_dir_path = folder.path();
  const std::string profile_file = file.get_path();
  const std::string meta =
      mlut_cache_base({.xmp_path = profile_file, .cache_folder = folder.path()}) + ".meta";
  const auto write_film = [&](const Bytes& last_table) {
    write(ProfileKind::film, {flat_table(0.25f), flat_table(0.5f), last_table});
  };
  write_film(truncated_table());

  const struct {
    const char* step;
    std::function<void()> change;
    bool read, loads;
  } steps[] = {
      {"first request", [] {}, true, false},
      {"unchanged", [] {}, false, false},
      {"touched",
       [&] {
         last_write_time(to_filesystem_path(profile_file),
                         last_write_time(to_filesystem_path(profile_file)) - std::chrono::hours(1));
       },
       true, false},
      {"replaced by a whole one", [&] { write_film(flat_table(0.75f)); }, true, true},
  };
  for (const auto& step : steps) {
    step.change();
    remove_file(meta);
    const std::size_t reads = FilmProfileCache::instance().reads();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(bool(film()), step.loads) << step.step;
    // A profile that fails is read from its file alone, so the disk cache gives no second read.
    EXPECT_EQ(FilmProfileCache::instance().reads() - reads, step.read ? 1 : 0) << step.step;
    EXPECT_EQ(!check_file_access(meta, FileAccess::exists), step.read) << step.step;
  }
}

// A good file that replaces a bad one with the same size and time, as a copy that keeps the time makes it,
// is taken once the failure is forgotten.
TEST_F(ProfileCaches, ForgetAFailureAfterTenSeconds) {
  std::chrono::steady_clock::time_point now{};
  FilmProfileCache cache([&] { return now; });
  const auto film_loads = [&] { return bool(cache.get(device(), file, {})); };
  const std::filesystem::path path = to_filesystem_path(file.get_path());

  write(ProfileKind::film, {flat_table(0.25f), flat_table(0.5f), damaged_table(0.75f)});
  const auto [size, time] = std::pair(file_size(path), last_write_time(path));
  EXPECT_FALSE(film_loads());
  write(ProfileKind::film, {flat_table(0.25f), flat_table(0.5f), flat_table(0.75f)});
  ASSERT_EQ(file_size(path), size);
  last_write_time(path, time);

  const struct {
    std::chrono::milliseconds after;
    bool read, loads;
  } requests[] = {{std::chrono::milliseconds(9999), false, false},
                  {std::chrono::milliseconds(1), true, true}};
  for (const auto& request : requests) {
    now += request.after;
    const std::size_t reads = cache.reads();
    EXPECT_EQ(film_loads(), request.loads) << request.after.count();
    EXPECT_EQ(cache.reads() - reads, request.read ? 1 : 0) << request.after.count();
  }
}

/// A black table 1728 pixels wide in 8-bit RGB, which decodes into 9 MB of pixels and then 48 MB of floats.
Bytes large_table(const char* extension, const std::vector<int>& options = {}) {
  Bytes encoded;
  cv::imencode(extension, cv::Mat::zeros(1728, 1728, CV_8UC3), encoded, options);
  return encoded;
}

/// The same JPEG, but for its first Huffman table, which claims more codes than a table can hold.
Bytes with_damaged_huffman_table(Bytes jpeg) {
  constexpr std::uint8_t define_huffman_table = 0xc4;
  for (std::size_t at = 2; at + 21 < jpeg.size(); ++at) {
    if (jpeg[at] != 0xff || jpeg[at + 1] != define_huffman_table) continue;
    std::fill_n(jpeg.begin() + static_cast<std::ptrdiff_t>(at + 5), 16, 0xff);  // The count of each length.
    return jpeg;
  }
  throw std::runtime_error("no Huffman table");
}

bool fails_for_want_of_memory(const std::function<void()>& request) {
  try {
    request();
  } catch (const texture::memory_exception&) {
    return true;
  }
  return false;
}

Bytes cut_in_half(Bytes image) {
  image.resize(image.size() / 2);
  return image;
}

// Where memory runs short decides how the decoder tells it. A PNG's floats, or its pixels, fail to allocate;
// but the decoders of a progressive JPEG, which keeps every coefficient, and of a lossless WebP, which keeps
// a frame of its own, may fail on their own work after the 9 MB of pixels, and then give no image, as they do
// for damaged data. Which part meets the limit depends on how the address space lies, so a shortage is made
// at several heights, and damaged data without any.
TEST_F(ProfileCaches, ForgetAFailureOfALargeTableForWantOfMemoryButNotForDamagedData) {
  if (!AddressSpaceLimit::can_limit()) GTEST_SKIP() << "A sanitizer needs the address space.";
  const Bytes jpeg = large_table(".jpg", {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
  const Bytes webp = large_table(".webp", {cv::IMWRITE_WEBP_QUALITY, 101});
  const struct {
    const char* name;
    Bytes table;
    bool short_of_memory;
  } cases[] = {
      {"PNG", large_table(".png"), true},
      {"progressive JPEG", jpeg, true},
      {"lossless WebP", webp, true},
      {"JPEG with a damaged Huffman table", with_damaged_huffman_table(jpeg), false},
      {"WebP cut in half", cut_in_half(webp), false},
  };
  for (const auto& c : cases) {
    write(ProfileKind::camera, {c.table});
    for (const std::size_t headroom : {8, 9, 10, 11, 12, 13, 14, 16}) {
      SCOPED_TRACE(::testing::Message() << c.name << " within " << headroom << " MB");
      std::chrono::steady_clock::time_point now{};
      CameraProfileCache cache([&] { return now; });
      if (c.short_of_memory) {
        // Threads that the decoder started now would fail for want of room for their stacks.
        const int threads = cv::getNumThreads();
        cv::setNumThreads(0);
        {
          const AddressSpaceLimit limit(headroom << 20);
          // Where the device's memory is the host's, as with the stand-in for CUDA, the table's texture may
          // be what fails, which the device's shortage tells.
          EXPECT_TRUE(fails_for_want_of_memory([&] { cache.get(device(), file, {}); }));
        }
        cv::setNumThreads(threads);
        EXPECT_TRUE(cache.get(device(), file, {}));
        EXPECT_EQ(cache.reads(), 2);
      } else {
        EXPECT_FALSE(cache.get(device(), file, {}));
        EXPECT_FALSE(cache.get(device(), file, {}));
        EXPECT_EQ(cache.reads(), 1);
        break;  // Without a shortage, one height is as good as another.
      }
    }
  }
}

/// Whether Exiv2 has logged a shortage of memory while it lives. It allocates nothing, for memory is short.
class ExivShortageLog {
 public:
  ExivShortageLog() : previous_(Exiv2::LogMsg::handler()) { Exiv2::LogMsg::setHandler(hear); }
  ExivShortageLog(const ExivShortageLog&) = delete;
  ExivShortageLog& operator=(const ExivShortageLog&) = delete;
  ~ExivShortageLog() { Exiv2::LogMsg::setHandler(previous_); }

  bool take() { return heard.exchange(false); }

 private:
  static void hear(int /*level*/, const char* message) {
    if (std::strstr(message, "std::bad_alloc") != nullptr) heard = true;
  }

  static inline std::atomic<bool> heard = false;
  Exiv2::LogMsg::Handler previous_;
};

/// Parses a packet of 20 MB under a limit of the address space at many heights, for which part of the reading
/// meets the limit depends on how the address space lies. Tells how many times the limit met the XMP
/// toolkit, or -1 if the reader did not say so each time; and why, on the error stream.
int shortages_told_by_the_xmp_toolkit() {
  const std::string xmp = tools::profile_xmp(ProfileKind::camera, {Bytes(15 << 20, 7)});
  ExivShortageLog log;
  int told = 0;
  for (std::size_t headroom = 5; headroom <= 80; headroom += 5) {
    const AddressSpaceLimit limit(headroom << 20);
    const auto data = clut_parse_and_cache(xmp, profile_data_key, "stock.xmp", "");
    if (!log.take() || data) continue;
    if (!data.error().shortage) {
      std::fprintf(stderr, "At %zu MB: %s\n", headroom, data.error().message().c_str());
      return -1;
    }
    ++told;
  }
  return told;
}

// The XMP toolkit answers alike for a shortage and for a packet that is not XMP, and names the shortage in
// its log alone. Where its XML parser runs short, it cannot tell that from a broken packet, and neither can
// the reader. What earlier tests left in the heap moves the limit, so this runs in a process of its own.
TEST_F(ProfileCaches, TellAShortageInTheXmpToolkit) {
  if (!AddressSpaceLimit::can_limit()) GTEST_SKIP() << "A sanitizer needs the address space.";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(shortages_told_by_the_xmp_toolkit() > 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(ProfileCaches, UseTheDiskCacheUnlessItsTableIsDamaged) {
  file.cache_dir_path = folder.path();
  write(ProfileKind::camera, {flat_table(0.25f)});
  const auto level_with_cached = [&](const Bytes& table) {
    const std::string xmp = tools::profile_xmp(ProfileKind::camera, {table});
    EXPECT_TRUE(clut_parse_and_cache(xmp, profile_data_key, file.get_path(), file.cache_dir_path));
    clear_profile_caches();
    const auto profile = camera();
    return profile ? level_of(profile->get_lut()) : 0;
  };
  EXPECT_NEAR(level_with_cached(flat_table(0.75f)), 0.75f, 1e-4f);
  const std::size_t reads = CameraProfileCache::instance().reads();
  EXPECT_NEAR(level_with_cached(Bytes(40, 7)), 0.25f, 1e-4f);
  EXPECT_EQ(CameraProfileCache::instance().reads() - reads, 2) << "the disk cache, then the profile file";
}

}  // namespace
}  // namespace vantorel::testing
