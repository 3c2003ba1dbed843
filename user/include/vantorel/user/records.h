#pragma once

#include <string>

#include "vantorel/user/bytes.h"

// What the profile databases hold in their "data" columns.
namespace vantorel::platform {

struct ProfileInfo {
  std::string id;
  std::string url;
  std::uint64_t file_size = 0;
  std::int32_t revision = 0;
  std::int64_t updated_at = 0;
  std::string local_path;  ///< Continues the user's base folder, separator included.
  std::string caption;
  std::string description;
  std::string author;
  std::string maintainer;
  std::string tags;
  bool is_published = false;
  bool is_photo_enabled = true;
  bool is_video_enabled = true;

  bool operator==(const ProfileInfo&) const = default;
};

namespace film {

/// A negative stock, or a print stock.
struct Profile : ProfileInfo {
  struct Exports {
    std::uint32_t count = 0;
    std::uint32_t files = 0;

    bool operator==(const Exports&) const = default;
  };

  std::uint32_t download_count = 0;
  std::int64_t datetime = 0;
  std::uint32_t ISO_index = 0;
  std::int32_t expand_mode = -1;  ///< Negative until it has been read from the profile file.
  float expand_impact = 0;
  std::int32_t color_type = 0;
  std::int32_t film_type = 0;
  Exports exports;

  bool operator==(const Profile&) const = default;
};

}  // namespace film

namespace camera {

/// One recording format of one model.
struct Profile : ProfileInfo {
  std::string vendor_id;
  std::string model_id;
  std::string format_id;
};

struct Vendor {
  std::string id;
  std::string name;
  std::string caption;
  std::string description;
};

struct Model {
  std::string id;
  std::string name;
  std::string caption;
  std::string description;
  std::vector<std::string> formats;
  std::string vendor_id;
};

}  // namespace camera

/// Reads one of the four records from MessagePack. Throws on bad or surplus bytes, on a missing key that the
/// record requires and on a value of the wrong type.
template <class Record>
Record from_payload(ByteView payload);

/// Writes every key of the record as MessagePack.
template <class Record>
Bytes to_payload(const Record& record);

}  // namespace vantorel::platform
