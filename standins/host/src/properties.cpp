/*
 * Holds a table of named properties behind a mutex and enforces what a plug-in may do with them.
 * The methods read, write and reset check the expiry and the flags, and throw a Refusal that serve
 * turns into a status. The methods has, elements, table and assign pass over expiry and write
 * permission, so the host can still use a table that the plug-in no longer can.
 */
#include "vantorel/host/properties.h"

#include <algorithm>
#include <stdexcept>

#include "protocol.h"

namespace vantorel::host {
namespace {

// Setting the first resets the second, as it does in some real hosts.
constexpr std::pair<std::string_view, const char*> followers[] = {
    {"OfxPropLabel", "OfxPropShortLabel"},
    {"OfxPropLabel", "OfxPropLongLabel"},
    {"OfxParamPropMin", "OfxParamPropDisplayMin"},
    {"OfxParamPropMax", "OfxParamPropDisplayMax"}};

}  // namespace

// A property flagged as missing stays in the table but counts as absent here, while elements still
// returns its values.
bool Properties::has(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  return table_.contains(name) && !(table_.at(name).flags & Property::missing);
}

std::vector<Element> Properties::elements(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  if (!table_.contains(name)) throw std::invalid_argument("no property " + name);
  return table_.at(name).values;
}

PropertyTable Properties::table() const {
  const std::lock_guard lock(mutex_);
  return table_;
}

void Properties::assign(const std::string& name, std::vector<Element> values) {
  const std::lock_guard lock(mutex_);
  // Neither type, allowed values nor followers are looked at, so the caller must pass elements
  // that fit. An unknown name throws std::out_of_range.
  table_.at(name).values = std::move(values);
}

void Properties::expire() {
  const std::lock_guard lock(mutex_);
  expired_ = true;
}

std::vector<Element> Properties::read(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  require_known(name);
  return table_.at(name).values;
}

void Properties::write(const std::string& name, int index, const Element& value) {
  const std::lock_guard lock(mutex_);
  Property& property = require_writable(name);
  // The initial elements give the type because a list may hold no values yet. They must therefore
  // never be empty.
  if (value.index() != property.initial.front().index())
    throw Refusal{status::unknown, name + " was written as the wrong type"};
  if (!property.allowed.empty() && std::ranges::count(property.allowed, value) == 0)
    throw Refusal{status::bad_value, name + " was given a value that it cannot have"};
  // A list grows by one when written just past its end: with two values, index 2 appends and index
  // 3 is refused. The type and the allowed values are checked first, so a refused value leaves no
  // blank element behind.
  if ((property.flags & Property::list) && std::cmp_equal(index, property.values.size()))
    property.values.emplace_back();
  if (index < 0 || std::cmp_greater_equal(index, property.values.size()))
    throw Refusal{status::bad_index, name + " was written out of range"};
  property.values[index] = value;
  // The follower takes over all the values, not just the one written. A table with a writable
  // leader must hold its follower too, or at throws.
  for (const auto& [leader, follower] : followers)
    if (leader == name) table_.at(follower).values = property.values;
}

void Properties::reset(const std::string& name) {
  const std::lock_guard lock(mutex_);
  Property& property = require_writable(name);
  // A list goes back to empty, since its initial element is there for the type.
  property.values = (property.flags & Property::list) ? std::vector<Element>() : property.initial;
}

// This and require_writable take no lock, so the caller must hold it already.
void Properties::require_known(const std::string& name) const {
  if (expired_) throw Refusal{status::bad_handle, name + " was used through an expired handle"};
  if (!table_.contains(name)) throw Refusal{status::unknown, name + " is unknown here"};
  if (table_.at(name).flags & Property::missing) throw Refusal{status::unknown};
}

Property& Properties::require_writable(const std::string& name) {
  require_known(name);
  Property& property = table_.at(name);
  if ((property.flags & Property::idle_only) && ActionScope::inside(render_action))
    throw Refusal{status::failed, name + " was written during a render"};
  // This comes before the check for writable so that the refusal carries no violation.
  if (property.flags & Property::refused) throw Refusal{status::bad_value};
  if (!(property.flags & Property::writable)) throw Refusal{status::bad_value, name + " is read only"};
  return property;
}

}  // namespace vantorel::host
