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

  /// From the parameter into the row's field.
  void read(const Control& control, OfxTime time);

 private:
  template <class Param>
  void fetch_as(const std::string& name, const OFX::ImageEffect& effect);

  std::map<std::string, std::variant<OFX::DoubleParam, OFX::BooleanParam, OFX::ChoiceParam>> params_;
};

}  // namespace vantorel::ofx
