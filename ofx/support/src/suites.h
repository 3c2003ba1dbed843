#pragma once

#include "vantorel/ofx/support/abi.h"
#include "vantorel/ofx/support/property_set.h"

namespace OFX {

struct Suites {
  const OfxPropertySuiteV1* property = nullptr;
  const OfxImageEffectSuiteV1* effect = nullptr;
  const OfxParameterSuiteV1* parameter = nullptr;
  const OfxMessageSuiteV1* message = nullptr;
};

/// Only remembers the host, which may not be called before the load action.
void set_host(OfxHost* host) noexcept;
/// Throws `Exception::HostInadequate` when a suite is missing.
void fetch_suites();
/// All null until they have been fetched.
const Suites& suites();

PropertySet properties_of(OfxImageEffectHandle effect);
OfxParamSetHandle params_of(OfxImageEffectHandle effect);

}  // namespace OFX
