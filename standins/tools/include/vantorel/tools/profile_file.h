#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "vantorel/user/profile_cipher.h"

// The writing side of the profile files, for the stand-in fetcher and for tests.
namespace vantorel::tools {

using Rgb = std::array<float, 3>;
using ColorFunction = std::function<Rgb(Rgb)>;

/// A 16-bit PNG, level^3 pixels square, of a table with level^2 points per axis. Point k of n holds the
/// function's value at (k + 0.5) / n, which is where the stages read it; results are clamped to 0..1.
Bytes square_table_image(const ColorFunction& function, int level);

enum class ProfileKind { camera, film };

/// The XMP packet of a profile. The attributes go by their short names, such as "nscaption".
std::string profile_xmp(ProfileKind kind, const std::vector<Bytes>& tables,
                        const std::map<std::string, std::string>& attributes = {},
                        ByteView key = profile_data_key);

}  // namespace vantorel::tools
