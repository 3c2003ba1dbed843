#pragma once

#include "vantorel/ofx/support/plugin_factory.h"

namespace OFX {

/// Runs one of the host's actions and gives its status.
OfxStatus dispatch(PluginFactory& factory, const char* action, const void* handle,
                   OfxPropertySetHandle in_arguments) noexcept;

}  // namespace OFX
