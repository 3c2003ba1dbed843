#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "vantorel/framework/overscan/gate_definition.h"
#include "vantorel/framework/repository.h"

namespace vantorel {

/// The built-in gates in menu order, each under the `string_hash` of its id.
class GateRepository : public Repository<OverscanBundleDefinition> {
 public:
  static const GateRepository& instance();

 private:
  GateRepository();
};

/// Empty for an unknown id; letter case counts.
std::shared_ptr<const OverscanBundleDefinition> find_gate_by_id(std::string_view id);

std::uint64_t default_gate_key();

}  // namespace vantorel
