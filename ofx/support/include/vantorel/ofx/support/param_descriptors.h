#pragma once

#include <string>
#include <utility>

#include "vantorel/ofx/support/enums.h"
#include "vantorel/ofx/support/names.h"
#include "vantorel/ofx/support/property_set.h"

// Descriptors are cheap views of what the host keeps, good until the action that defined them returns.
namespace OFX {

/// What a parameter has in common with its descriptor: the properties that an instance can still change.
class ParamProperties {
 public:
  ParamProperties(std::string name, PropertySet properties)
      : name_(std::move(name)), properties_(properties) {}

  const std::string& getName() const { return name_; }

  void setLabel(const std::string& label) const { properties_.set(prop::label, label); }
  void setLabels(const std::string& label, const std::string& short_label,
                 const std::string& long_label) const {
    properties_.setLabels(label, short_label, long_label);
  }
  void setHint(const std::string& hint) const { properties_.set(prop::hint, hint); }
  void setIsSecret(bool secret) const { properties_.set(prop::secret, secret); }
  void setEnabled(bool enabled) const { properties_.setOptional(prop::enabled, enabled); }

 protected:
  const PropertySet& properties() const { return properties_; }

 private:
  std::string name_;
  PropertySet properties_;
};

class GroupParamDescriptor;

class ParamDescriptor : public ParamProperties {
 public:
  using ParamProperties::ParamProperties;

  void setParent(const GroupParamDescriptor& group) const;
};

class GroupParamDescriptor : public ParamDescriptor {
 public:
  static constexpr const char* type = param_type::group;
  using ParamDescriptor::ParamDescriptor;

  void setOpen(bool open) const { properties().setOptional(prop::group_open, open); }
};

class PageParamDescriptor : public ParamDescriptor {
 public:
  static constexpr const char* type = param_type::page;
  using ParamDescriptor::ParamDescriptor;

  void addChild(const ParamDescriptor& child) const {
    properties().append(prop::page_child, child.getName());
  }
};

class PushButtonParamDescriptor : public ParamDescriptor {
 public:
  static constexpr const char* type = param_type::push_button;
  using ParamDescriptor::ParamDescriptor;
};

template <class T>
class ValueParamDescriptor : public ParamDescriptor {
 public:
  using ParamDescriptor::ParamDescriptor;

  void setDefault(const T& value) const { properties().set(prop::default_value, value); }
  /// A host that cannot animate this kind of parameter leaves it static.
  void setAnimates(bool animates) const { properties().setOptional(prop::animates, animates); }
  void setEvaluateOnChange(bool evaluate) const { properties().set(prop::evaluate_on_change, evaluate); }
  void setIsPersistent(bool persistent) const { properties().set(prop::persistent, persistent); }
};

class BooleanParamDescriptor : public ValueParamDescriptor<bool> {
 public:
  static constexpr const char* type = param_type::boolean;
  using ValueParamDescriptor::ValueParamDescriptor;
};

class StringParamDescriptor : public ValueParamDescriptor<std::string> {
 public:
  static constexpr const char* type = param_type::string;
  using ValueParamDescriptor::ValueParamDescriptor;
};

/// Also declares a string-valued choice, which is an ordinary one to the host.
class ChoiceParamDescriptor : public ValueParamDescriptor<int> {
 public:
  static constexpr const char* type = param_type::choice;
  using ValueParamDescriptor::ValueParamDescriptor;

  /// Options have no hints of their own, so a `hint` adds the line "label: hint" to that of the parameter.
  /// A blank line comes before that of the first option.
  void appendOption(const std::string& label, const std::string& hint = {}) const;
};

template <class T>
class NumberParamDescriptor : public ValueParamDescriptor<T> {
 public:
  using ValueParamDescriptor<T>::ValueParamDescriptor;

  /// Resets the display range, so it comes first.
  void setRange(const T& min, const T& max) const {
    this->properties().set(prop::min, min);
    this->properties().set(prop::max, max);
  }
  void setDisplayRange(const T& min, const T& max) const {
    this->properties().set(prop::display_min, min);
    this->properties().set(prop::display_max, max);
  }
};

class IntParamDescriptor : public NumberParamDescriptor<int> {
 public:
  static constexpr const char* type = param_type::integer;
  using NumberParamDescriptor::NumberParamDescriptor;
};

class DoubleParamDescriptor : public NumberParamDescriptor<double> {
 public:
  static constexpr const char* type = param_type::real;
  using NumberParamDescriptor::NumberParamDescriptor;

  void setIncrement(double increment) const { properties().set(prop::increment, increment); }
  void setDoubleType(DoubleTypeEnum double_type) const;
};

class Double2DParamDescriptor : public NumberParamDescriptor<OfxPointD> {
 public:
  static constexpr const char* type = param_type::real_2d;
  using NumberParamDescriptor::NumberParamDescriptor;

  void setIncrement(double increment) const { properties().set(prop::increment, increment); }
  /// Whether the host can draw a handle for the point over the picture.
  bool hasHostOverlayHandle() const { return properties().getOptional<bool>(prop::has_host_overlay_handle); }
  void setUseHostOverlayHandle(bool use) const {
    properties().setOptional(prop::use_host_overlay_handle, use);
  }
};

}  // namespace OFX
