/*
 * Delivers a profile's metadata and decrypted tables, from the disk cache if that is fresh and
 * whole, otherwise from the XMP text. The public functions pick the format and convert the result
 * to its record type. Behind them, read tries the cache and then hands the text to
 * parse_and_cache, which sorts the properties into metadata and tables and passes the record to
 * cache for storing.
 */
#include "vantorel/user/profile_reader.h"

#include "reader/disk_cache.h"
#include "reader/xmp.h"
#include "vantorel/core/files.h"
#include "vantorel/user/profile_cipher.h"

namespace vantorel {
namespace {

constexpr char payload_prefix[] = "Xmp.Vantorel.mlutClutList.undo[1]/rdf:clutList[";

// The match is exact because an item's qualifiers have keys that continue the item's own.
bool is_payload(const ProfileFormat& format, const std::string& key) {
  // Items count from one: an mlut file can give tables from items [1] to [3], while a key ending
  // in [4] stays in the metadata.
  for (std::size_t index = 1; index <= format.max_luts; ++index) {
    if (key == payload_prefix + std::to_string(index) + ']') return true;
  }
  return false;
}

Unexpected file_error(int code, const ProfileFormat& format, const ProfileData& profile,
                      const std::string& what) {
  return Unexpected(Error(code, format_error_message("%s xmp file %s could not be %s", format.name,
                                                     profile.xmp_path.c_str(), what.c_str())));
}

Unexpected unreadable(const Error& cause) {
  // Whatever the cause, the caller sees not_found; the message and the shortage are carried over
  // so that the reason is not lost.
  Error error(error_code::not_found, cause.message());
  error.shortage = cause.shortage;
  return Unexpected(error);
}

Expected<ProfileData> cache(const ProfileFormat& format, ProfileData profile, ByteView key) {
  try {
    // A file that cannot be created goes unnoticed, since write_cache just returns, but an
    // exception from it turns a parsed profile into an error.
    if (!profile.cache_folder.empty()) write_cache(format, profile, key);
  } catch (const std::exception& exception) {
    return file_error(error_code::unusable_store, format, profile,
                      std::string("writen to cache: ") + exception.what());
  }
  return profile;
}

Expected<ProfileData> parse_and_cache(const ProfileFormat& format, ProfileData profile, ByteView key,
                                      const std::string& xmp) try {
  std::optional<std::vector<XmpProperty>> properties = parse_xmp(xmp);
  if (!properties) return file_error(error_code::unusable_store, format, profile, "parsed");

  ProfileCipher cipher(key);  // The payloads of a file form one chain.
  for (XmpProperty& property : *properties) {
    // Without a key the payloads stay in the metadata as base64 text, and luts remains empty.
    if (key.empty() || !is_payload(format, property.key)) {
      profile.metadata[property.key] = std::move(property.value);
      continue;
    }
    // The one cipher takes the payloads in document order, so none may be skipped or reordered. If
    // one fails, the whole profile is given up and nothing is cached.
    Expected<Bytes> lut = cipher.decrypt(base64_decode(property.value.text));
    if (!lut) return unreadable(lut.error());
    profile.luts.push_back(std::move(*lut));
  }
  return cache(format, std::move(profile), key);
} catch (...) {
  return unreadable(current_exception_error());
}

Expected<ProfileData> read(const ProfileFormat& format, const ProfileData& paths, ByteView key,
                           bool bypass_cache) try {
  // bypass_cache skips only this lookup; the parsed result is still written to the cache folder.
  if (!bypass_cache && !paths.cache_folder.empty()) {
    if (std::optional<ProfileData> cached = read_cache(format, paths, key)) return std::move(*cached);
  }
  const Expected<std::string> xmp = read_file(paths.xmp_path);
  if (!xmp) return file_error(error_code::not_found, format, paths, "opened or found");
  return parse_and_cache(format, paths, key, *xmp);
} catch (...) {
  return unreadable(current_exception_error());
}

template <class Record>
Expected<Record> as(Expected<ProfileData> profile) {
  if (!profile) return Unexpected(profile.error());
  return Record{std::move(*profile)};
}

}  // namespace

Expected<ClutProfileData> clut_read(const std::string& xmp_path, ByteView key,
                                    const std::string& cache_folder, bool bypass_cache) {
  return as<ClutProfileData>(read(clut_format, {xmp_path, cache_folder}, key, bypass_cache));
}

Expected<MlutProfileData> mlut_read(const std::string& xmp_path, ByteView key,
                                    const std::string& cache_folder, bool bypass_cache) {
  return as<MlutProfileData>(read(mlut_format, {xmp_path, cache_folder}, key, bypass_cache));
}

// The caller supplies the XMP text, so xmp_path is not opened here; it still names the cache files
// and appears in messages.
Expected<ClutProfileData> clut_parse_and_cache(const std::string& xmp, ByteView key,
                                               const std::string& xmp_path, const std::string& cache_folder) {
  return as<ClutProfileData>(parse_and_cache(clut_format, {xmp_path, cache_folder}, key, xmp));
}

Expected<MlutProfileData> mlut_parse_and_cache(const std::string& xmp, ByteView key,
                                               const std::string& xmp_path, const std::string& cache_folder) {
  return as<MlutProfileData>(parse_and_cache(mlut_format, {xmp_path, cache_folder}, key, xmp));
}

std::string clut_cache_base(const ProfileData& profile) { return cache_base(clut_format, profile); }

std::string mlut_cache_base(const ProfileData& profile) { return cache_base(mlut_format, profile); }

}  // namespace vantorel
