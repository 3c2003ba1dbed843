#pragma once

#include "reader/profile_format.h"
#include "vantorel/user/profile_reader.h"

// The cache of one profile: its metadata as JSON in a ".meta" file, and each table, enciphered on its own, in
// a ".clut" file.
namespace vantorel {

std::string cache_base(const ProfileFormat& format, const ProfileData& profile);

/// Completes a record that holds only its two paths. A cache that is stale or not whole gives nothing.
std::optional<ProfileData> read_cache(const ProfileFormat& format, ProfileData profile, ByteView key);

/// Gives up silently when a file cannot be created. Throws when the metadata is not UTF-8.
void write_cache(const ProfileFormat& format, const ProfileData& profile, ByteView key);

}  // namespace vantorel
