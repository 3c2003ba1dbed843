#pragma once

#include <map>

#include "panels/control.h"
#include "vantorel/ofx/support/image_effect.h"

namespace vantorel::ofx {

/// The host's parameters behind a panel's rows, on one instance. A row whose parameter the host lacks is
/// passed over.
class Parameters {
 public:
  void fetch(const Control& control, const OFX::ImageEffect& effect);

  /// Null when there is none.
  template <class Param>
  Param* find(const std::string& name) {
    const auto found = params_.find(name);
    return found == params_.end() ? nullptr : std::get_if<Param>(&found->second);
  }

  /// The value at the cursor; zero, false or empty when there is none.
  template <class Param>
  auto get(const std::string& name) {
    const Param* param = find<Param>(name);
    return param ? param->getValue() : decltype(param->getValue())();
  }
  template <class Param, class Value>
  void set(const std::string& name, const Value& value) {
    if (const Param* param = find<Param>(name)) param->setValue(value);
  }

  void set_hidden(const std::string& name, bool hidden) const;
  void set_enabled(const std::string& name, bool enabled) const;
  void delete_keys(const std::string& name) const;

  /// From the parameter into the row's field.
  void read(const Control& control, OfxTime time);
  /// From the row's field into the parameter's value, or into its default.
  void write(const Control& control);
  void write_default(const Control& control);

 private:
  const OFX::Param* find_any(const std::string& name) const;
  /// Calls `use` with the row's kind and a pointer to its parameter, provided that the row has a field.
  template <class Use>
  void with_field(const Control& control, Use use);

  std::map<std::string, std::variant<OFX::GroupParam, OFX::DoubleParam, OFX::IntParam, OFX::StringParam,
                                     OFX::Double2DParam, OFX::BooleanParam, OFX::ChoiceParam,
                                     OFX::StringChoiceParam, OFX::PushButtonParam>>
      params_;
};

}  // namespace vantorel::ofx
