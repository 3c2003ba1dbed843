/*
 * Holds what descriptors and instances have in common, a property set and a list of parameters,
 * and finds a parameter by a linear search for its name.
 */
#include "vantorel/host/effect.h"

#include <algorithm>

#include "vantorel/host/host.h"

namespace vantorel::host {

Effect::Effect(Host& host, PropertyTable table)
    : Handle(host.journal()), host_(host), properties_(host.journal(), std::move(table)) {}

std::vector<std::string> Effect::parameter_names() const {
  std::vector<std::string> names;
  names.reserve(parameters_.size());
  for (const Parameter& each : parameters_) names.push_back(each.name());
  return names;
}

bool Effect::has(const std::string& name) const {
  return std::ranges::find(parameters_, name, &Parameter::name) != parameters_.end();
}

const Parameter& Effect::parameter(const std::string& name) const {
  const auto found = std::ranges::find(parameters_, name, &Parameter::name);
  if (found == parameters_.end()) throw std::invalid_argument("there is no parameter " + name);
  return *found;
}

// The constant overload does the search and throws for an unknown name. The cast only gives back
// the write access that the caller already has to this effect.
Parameter& Effect::parameter(const std::string& name) {
  return const_cast<Parameter&>(std::as_const(*this).parameter(name));
}

}  // namespace vantorel::host
