#pragma once

#include <cstddef>

namespace vantorel {

/// What tells the two kinds of profile file apart.
struct ProfileFormat {
  const char* name;  ///< In messages and in the names of cache files.
  std::size_t max_luts;

  /// The cache of such a profile counts its tables and numbers their files.
  constexpr bool has_lut_list() const { return max_luts > 1; }
};

inline constexpr ProfileFormat clut_format{"clut", 1};
inline constexpr ProfileFormat mlut_format{"mlut", 3};

}  // namespace vantorel
