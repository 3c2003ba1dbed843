/*
 * Stores parsed profiles on disk and reads them back, so that a later read can skip the XMP file.
 * Both directions derive the file names from cache_base and must agree on the key. Reading fills
 * its own copy of the record and drops it at the first piece that is missing, stale or malformed,
 * so a caller never sees half a profile.
 */
#include "reader/disk_cache.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "vantorel/core/files.h"
#include "vantorel/core/hash.h"
#include "vantorel/user/profile_cipher.h"

namespace vantorel {
namespace {

using nlohmann::json;

std::string meta_path(const ProfileFormat& format, const ProfileData& profile) {
  return cache_base(format, profile) + ".meta";
}

// An mlut profile uses ".clut0", ".clut1" and so on, counted from zero although the XMP items
// count from one; a clut profile has a single ".clut".
std::string lut_path(const ProfileFormat& format, const ProfileData& profile, std::size_t position) {
  return cache_base(format, profile) + ".clut" + (format.has_lut_list() ? std::to_string(position) : "");
}

/// A file that is not there is older than any other.
std::filesystem::file_time_type modification_time(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::last_write_time(to_filesystem_path(path), ignored);
}

/// Empty for a file that is unreadable or stale.
std::string read_cache_file(const std::string& path, const ProfileData& profile) {
  // Equal times count as fresh. A missing XMP file gets the earliest time, so its cache stays
  // usable without it.
  if (modification_time(path) < modification_time(profile.xmp_path)) return {};
  return read_file(path).value_or(std::string());
}

/// Zero for a count that we cannot have written.
std::size_t lut_count(const ProfileFormat& format, const json& meta) {
  if (!format.has_lut_list()) return 1;
  const double count = meta.at("lut_count").get<double>();
  // With max_luts of 3, a count of 3 passes, while 4 or -1 gives 0, which read_cache takes for no
  // cache. The range is tested before the cast because converting a double that does not fit is
  // undefined.
  return count >= 0 && count < static_cast<double>(format.max_luts + 1) ? static_cast<std::size_t>(count) : 0;
}

}  // namespace

std::string cache_base(const ProfileFormat& format, const ProfileData& profile) {
  const char* separator = profile.cache_folder.ends_with('/') ? "" : "/";
  return profile.cache_folder + separator + format.name + '_' + std::to_string(string_hash(profile.xmp_path));
}

std::optional<ProfileData> read_cache(const ProfileFormat& format, ProfileData profile, ByteView key) try {
  if (check_file_access(profile.cache_folder, FileAccess::read_write)) return std::nullopt;
  const std::string text = read_cache_file(meta_path(format, profile), profile);
  if (text.empty()) return std::nullopt;

  json meta;
  std::istringstream(text) >> meta;  // Unlike `parse`, this lets anything follow the value.
  for (const json& entry : meta.at("meta").get_ref<const json::array_t&>()) {
    profile.metadata[entry.at("key").get<std::string>()].text = entry.at("value").get<std::string>();
  }

  const std::size_t count = lut_count(format, meta);
  if (count == 0) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string enciphered = read_cache_file(lut_path(format, profile, i), profile);
    // Each table needs a new cipher, as in write_cache; a shared one would chain them.
    Expected<Bytes> lut = ProfileCipher(key).decrypt(bytes_of(enciphered));
    if (!lut || lut->empty()) return std::nullopt;
    profile.luts.push_back(std::move(*lut));
  }
  profile.from_disk_cache = true;
  return profile;
} catch (const json::exception&) {
  return std::nullopt;
}

void write_cache(const ProfileFormat& format, const ProfileData& profile, ByteView key) {
  json meta{{"meta", json::array()}};
  for (const auto& [name, value] : profile.metadata) {
    meta["meta"].push_back({{"key", name}, {"type_id", value.type_id}, {"value", value.text}});
  }
  if (format.has_lut_list()) meta["lut_count"] = profile.luts.size();
  // Serialized before the first table is written, so text that is not UTF-8 throws while the cache
  // files are still untouched.
  const std::string text = meta.dump();

  // The metadata comes last, so that it never vouches for tables that are not there yet.
  const std::size_t file_count = format.has_lut_list() ? profile.luts.size() : 1;
  for (std::size_t i = 0; i < file_count; ++i) {
    const Bytes enciphered = ProfileCipher(key).encrypt(profile.luts.empty() ? ByteView() : profile.luts[i]);
    if (write_file_atomically(lut_path(format, profile, i), text_of(enciphered))) return;
  }
  std::ignore = write_file_atomically(meta_path(format, profile), text);
}

}  // namespace vantorel
