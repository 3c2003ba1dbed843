/*
 * Keeps one parameter's value, either a constant or a map of keys sorted by time, and works out
 * what it is at a given moment. Once there are keys they take precedence over the constant, in
 * reading as in storing. The setting is shared under the mutex, which value_at, setting, restore
 * and store each take for themselves.
 */
#include "vantorel/host/parameter.h"

#include <cmath>
#include <stdexcept>

#include "vantorel/host/effect.h"

namespace vantorel::host {
namespace {

// Integers round to the nearest, halves away from zero: from 1 to 4 at part 0.5 is 2.5, which
// gives 3. Booleans, choices and text do not blend, but hold the earlier key's value.
Value between(Kind kind, const Value& from, const Value& to, double part) {
  if (kind == Kind::real) return std::lerp(std::get<double>(from), std::get<double>(to), part);
  if (kind == Kind::integer)
    return static_cast<int>(std::lround(std::lerp(std::get<int>(from), std::get<int>(to), part)));
  if (kind != Kind::point) return from;
  const Point a = std::get<Point>(from), b = std::get<Point>(to);
  return Point{std::lerp(a.x, b.x, part), std::lerp(a.y, b.y, part)};
}

}  // namespace

Parameter::Parameter(Effect& effect, std::string name, Kind kind, PropertyTable table)
    : Handle(effect.journal()),
      effect_(effect),
      name_(std::move(name)),
      kind_(kind),
      properties_(effect.journal(), std::move(table)) {
  if (has_value()) setting_.value = default_value();
}

Value Parameter::value_at(double time) const {
  const std::lock_guard lock(mutex_);
  const auto& keys = setting_.keys;
  if (keys.empty()) return setting_.value;
  // This is the first key strictly later than the time, so a time right on a key starts from that
  // key. With keys at 0 and 10, time 4 gives a part of 0.4; before the first key or after the
  // last, the nearest key's value holds.
  const auto next = keys.upper_bound(time);
  if (next == keys.begin()) return next->second;
  const auto& [start, from] = *std::prev(next);
  return next == keys.end() ? from
                            : between(kind_, from, next->second, (time - start) / (next->first - start));
}

Setting Parameter::setting() const {
  const std::lock_guard lock(mutex_);
  return setting_;
}

void Parameter::restore(Setting setting) {
  const std::lock_guard lock(mutex_);
  // The type set at construction is the measure for the constant and the keys alike. Checking
  // before the assignment leaves the old setting whole when this throws.
  bool fits = setting.value.index() == setting_.value.index();
  for (const auto& [time, value] : setting.keys) fits = fits && value.index() == setting_.value.index();
  if (!fits) throw std::invalid_argument("the saved value of " + name_ + " has the wrong type");
  setting_ = std::move(setting);
}

void Parameter::store(const Value& value, double time, bool as_key) {
  const std::lock_guard lock(mutex_);
  (as_key || !setting_.keys.empty() ? setting_.keys[time] : setting_.value) = value;
}

// The value is worked out while the keys still exist, then becomes the constant of a setting
// without keys.
void Parameter::delete_keys(double time) { restore({value_at(time)}); }

Value Parameter::property_value(const std::string& property) const {
  if (kind_ == Kind::point)
    return Point{properties_.get<double>(property, 0), properties_.get<double>(property, 1)};
  if (kind_ == Kind::text) return properties_.get<std::string>(property);
  if (kind_ == Kind::real) return properties_.get<double>(property);
  const int number = properties_.get<int>(property);
  return kind_ == Kind::boolean ? Value(number != 0) : Value(number);
}

}  // namespace vantorel::host
