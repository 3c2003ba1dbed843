#pragma once

#include "vantorel/user/profile_reader.h"

// All that we use of Exiv2.
namespace vantorel {

struct XmpProperty {
  std::string key;
  XmpValue value;
};

/// The packet's properties in document order, or nothing when it is not XMP. Throws `std::bad_alloc` when
/// memory ran short. Any thread may call it.
std::optional<std::vector<XmpProperty>> parse_xmp(const std::string& packet);

/// These understand decimals, fractions and booleans.
std::int64_t to_integer(const XmpValue& value);
float to_float(const XmpValue& value);

}  // namespace vantorel
