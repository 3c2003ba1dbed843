#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vantorel/ofx/support/param_descriptors.h"

// An instance's parameters are cheap views, good for as long as the instance. Nothing may be set while
// rendering. The host answers each `setValue` with `changedParam`, perhaps before the setter returns.
namespace OFX {

class Param : public ParamProperties {
 public:
  Param(std::string name, PropertySet properties, OfxParamHandle handle)
      : ParamProperties(std::move(name), properties), handle_(handle) {}

  /// Does nothing to a parameter that the host cannot animate.
  void deleteAllKeys() const;

 protected:
  OfxParamHandle handle() const { return handle_; }

 private:
  OfxParamHandle handle_;
};

class GroupParam : public Param {
 public:
  static constexpr const char* type = param_type::group;
  using Param::Param;
};

class PushButtonParam : public Param {
 public:
  static constexpr const char* type = param_type::push_button;
  using Param::Param;
};

template <class T>
class ValueParam : public Param {
 public:
  using Value = T;
  using Param::Param;

  /// The value at the time line's cursor, which need not be the frame being rendered.
  T getValue() const;
  T getValueAtTime(OfxTime time) const;
  void setValue(const T& value) const;
  /// Leaves the value alone. Older hosts refuse, and keep the declared default.
  void setDefault(const T& value) const { properties().setOptional(prop::default_value, value); }
};

class BooleanParam : public ValueParam<bool> {
 public:
  static constexpr const char* type = param_type::boolean;
  using ValueParam::ValueParam;
};

class IntParam : public ValueParam<int> {
 public:
  static constexpr const char* type = param_type::integer;
  using ValueParam::ValueParam;
};

class DoubleParam : public ValueParam<double> {
 public:
  static constexpr const char* type = param_type::real;
  using ValueParam::ValueParam;
};

class Double2DParam : public ValueParam<OfxPointD> {
 public:
  static constexpr const char* type = param_type::real_2d;
  using ValueParam::ValueParam;
};

class StringParam : public ValueParam<std::string> {
 public:
  static constexpr const char* type = param_type::string;
  using ValueParam::ValueParam;
};

/// The value is an index, which can lie outside the options.
class ChoiceParam : public ValueParam<int> {
 public:
  static constexpr const char* type = param_type::choice;
  using ValueParam::ValueParam;

  int getNOptions() const { return properties().getDimension(prop::choice_option); }
  void appendOption(const std::string& label) const { properties().append(prop::choice_option, label); }
  void setOption(int index, const std::string& label) const {
    properties().set(prop::choice_option, label, index);
  }
  void resetOptions() const { properties().reset(prop::choice_option); }
};

/// An ordinary choice whose options stand for strings. The host has the labels and the chosen index; this
/// object has the strings, so unlike the other parameters it cannot be copied.
class StringChoiceParam : public Param {
 public:
  static constexpr const char* type = param_type::choice;
  using Param::Param;
  StringChoiceParam(StringChoiceParam&&) = default;
  StringChoiceParam& operator=(StringChoiceParam&&) = default;

  /// Clears the options, and so gives 0, when the host's are no longer those that were appended here.
  int getNOptions();
  void appendOption(const std::string& value, const std::string& label);
  void resetOptions();

  bool hasOption(const std::string& value) const;

  /// What a project saves. It can lie outside the options.
  int getIndex() const { return choice().getValue(); }
  /// Empty when the chosen index lies outside the options.
  std::string getValue() const;
  /// In both setters, a value that no option has stands for the first option.
  void setValue(const std::string& value) const;
  void setDefault(const std::string& value) const;

 private:
  ChoiceParam choice() const { return {getName(), properties(), handle()}; }
  int indexOf(const std::string& value) const;

  std::vector<std::string> values_;
};

}  // namespace OFX
