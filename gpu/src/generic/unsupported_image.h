#pragma once

#include "vantorel/core/error.h"

namespace vantorel::impl {

/// The refusal of an image whose samples or channels, as `what` names them, no texture takes.
Error unsupported_image(const char* what);

}  // namespace vantorel::impl
