#pragma once

#include <memory>

#include "vantorel/core/features.h"
#include "vantorel/user/user.h"

namespace vantorel::ofx {

/// What the factory shares with its instances and with every panel.
struct Edition {
  FeatureMask features = 0;
  FeatureMask default_on = 0;  ///< Effects that start switched on, besides those that always do.
  std::shared_ptr<platform::User> user;

  bool has(FeatureMask any_of) const { return has_any(features, any_of); }
  bool starts_on(FeatureMask any_of) const { return has_any(default_on, any_of); }
};

}  // namespace vantorel::ofx
