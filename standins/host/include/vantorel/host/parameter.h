#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "vantorel/host/properties.h"

namespace vantorel::host {

struct Point {
  double x = 0, y = 0;

  bool operator==(const Point&) const = default;
};

/// A choice holds the index of its option.
using Value = std::variant<bool, int, double, Point, std::string>;

/// All that a project stores of a parameter.
struct Setting {
  Value value;
  std::map<double, Value> keys;  ///< By frame. They take the place of `value` when there are any.

  bool operator==(const Setting&) const = default;
};

enum class Kind { boolean, integer, choice, real, point, text, group, page, button };

class Effect;

class Parameter : public Handle {
 public:
  Parameter(Effect& effect, std::string name, Kind kind, PropertyTable table);

  Effect& effect() const { return effect_; }
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  bool has_value() const { return kind_ < Kind::group; }
  Properties& properties() { return properties_; }
  const Properties& properties() const { return properties_; }

  std::string label() const { return properties_.get<std::string>("OfxPropLabel"); }
  std::string hint() const { return properties_.get<std::string>("OfxParamPropHint"); }
  std::string parent() const { return properties_.get<std::string>("OfxParamPropParent"); }
  bool hidden() const { return properties_.get<int>("OfxParamPropSecret") != 0; }
  bool enabled() const { return properties_.get<int>("OfxParamPropEnabled") != 0; }
  bool animates() const { return properties_.get<int>("OfxParamPropAnimates") != 0; }
  std::vector<std::string> options() const {
    return properties_.all<std::string>("OfxParamPropChoiceOption");
  }
  Value default_value() const { return property_value("OfxParamPropDefault"); }
  Value minimum() const { return property_value("OfxParamPropMin"); }
  Value maximum() const { return property_value("OfxParamPropMax"); }

  /// Numbers run in straight lines from key to key; the other kinds step.
  Value value_at(double time) const;
  Setting setting() const;

  /// None of these tells the plug-in.
  void restore(Setting setting);
  /// Makes a key when asked to, or when there are keys already.
  void store(const Value& value, double time, bool as_key);
  /// Keeps the value at `time`.
  void delete_keys(double time);

 private:
  Value property_value(const std::string& property) const;

  Effect& effect_;
  std::string name_;
  Kind kind_;
  Properties properties_;
  mutable std::mutex mutex_;
  Setting setting_;
};

}  // namespace vantorel::host
