#pragma once

#include <nlohmann/json.hpp>

#include "vantorel/user/bytes.h"

namespace vantorel::platform {

/// Throws unless the bytes are exactly one value, nested no deeper than a record has reason to be.
nlohmann::json parse_message_pack(ByteView bytes);

}  // namespace vantorel::platform
