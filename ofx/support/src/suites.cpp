/*
 * Holds the host and its function tables for the rest of the layer. `set_host` comes first, then
 * `fetch_suites` asks the host for the tables, and only after that can `properties_of` and
 * `params_of` call through them. A failed status from those two calls leaves as an exception.
 */
#include "suites.h"

#include "vantorel/ofx/support/plugin_factory.h"

namespace OFX {
namespace {

constexpr int suite_version = 1;

// Both are written only before and during the load action, when no other action runs.
OfxHost* current_host = nullptr;
Suites current_suites;

const OfxHost& host() {
  if (!current_host || !current_host->fetchSuite) throw Exception::HostInadequate("No host");
  return *current_host;
}

template <class Suite>
const Suite* fetch(const char* name) {
  // The pointer comes back untyped, so `Suite` has to be the struct that belongs to `name` at
  // `suite_version`.
  const void* suite = host().fetchSuite(host().host, name, suite_version);
  if (!suite) throw Exception::HostInadequate(name);
  return static_cast<const Suite*>(suite);
}

}  // namespace

void set_host(OfxHost* host) noexcept { current_host = host; }

void fetch_suites() {
  // The four fetches finish before the assignment, so if one throws, the former suites stay in
  // place.
  current_suites = {.property = fetch<OfxPropertySuiteV1>(api::property_suite),
                    .effect = fetch<OfxImageEffectSuiteV1>(api::effect_suite),
                    .parameter = fetch<OfxParameterSuiteV1>(api::parameter_suite),
                    .message = fetch<OfxMessageSuiteV1>(api::message_suite)};
}

const Suites& suites() { return current_suites; }

PropertySet properties_of(OfxImageEffectHandle effect) {
  OfxPropertySetHandle properties = nullptr;
  throwSuiteStatusException(suites().effect->getPropertySet(effect, &properties));
  return PropertySet(properties);
}

OfxParamSetHandle params_of(OfxImageEffectHandle effect) {
  OfxParamSetHandle params = nullptr;
  throwSuiteStatusException(suites().effect->getParamSet(effect, &params));
  return params;
}

ImageEffectHostDescription getImageEffectHostDescription() {
  return {.hostName = PropertySet(host().host).get<std::string>(prop::name)};
}

}  // namespace OFX
