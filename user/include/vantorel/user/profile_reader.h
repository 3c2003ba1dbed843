#pragma once

#include <map>
#include <optional>
#include <string>

#include "vantorel/core/error.h"
#include "vantorel/user/bytes.h"

// A profile file is an XMP packet with enciphered table images: one for a camera ("clut"), up to three for a
// film or a print ("mlut"). Reading it leaves a copy in the cache folder that spares later reads the XML.
namespace vantorel {

struct XmpValue {
  static constexpr int text_type = 65541;

  int type_id = text_type;  ///< In Exiv2's numbering. Whatever comes from the cache is text.
  std::string text;

  bool operator==(const XmpValue&) const = default;
};

struct ProfileData {
  std::string xmp_path;
  std::string cache_folder;                  ///< Empty for no caching.
  std::map<std::string, XmpValue> metadata;  ///< Every property but the tables, by its full key.
  std::vector<Bytes> luts;                   ///< Encoded square images, in the file's order.
  bool from_disk_cache = false;              ///< Rather than from the profile file.
};

struct ClutProfileData : ProfileData {};
struct MlutProfileData : ProfileData {};

/// Takes the cache when it is whole and not older than the file, and otherwise reads the file and rewrites
/// the cache. A cache holds no checksum, so a caller that cannot decode a table tries `bypass_cache`. A
/// failure for want of memory is marked as a shortage.
/// Without a key the tables stay in the metadata as text.
Expected<ClutProfileData> clut_read(const std::string& xmp_path, ByteView key,
                                    const std::string& cache_folder, bool bypass_cache = false);
Expected<MlutProfileData> mlut_read(const std::string& xmp_path, ByteView key = {},
                                    const std::string& cache_folder = {}, bool bypass_cache = false);

/// The same for the text of a file that has already been read.
Expected<ClutProfileData> clut_parse_and_cache(const std::string& xmp, ByteView key,
                                               const std::string& xmp_path, const std::string& cache_folder);
Expected<MlutProfileData> mlut_parse_and_cache(const std::string& xmp, ByteView key,
                                               const std::string& xmp_path, const std::string& cache_folder);

/// The path of the cache files without their endings.
std::string clut_cache_base(const ProfileData& profile);
std::string mlut_cache_base(const ProfileData& profile);

std::optional<XmpValue> mlut_attribute(const MlutProfileData& profile, const std::string& name);
int mlut_expand_blending_mode(const MlutProfileData& profile);
float mlut_expand_impact(const MlutProfileData& profile);
std::string mlut_caption(const MlutProfileData& profile);
/// The id attribute, else the caption, else the file's name without its extension.
std::string mlut_profile_id(const MlutProfileData& profile);

}  // namespace vantorel
