/*
 * Holds the built-in gates under the hash of their id, filled once when instance() is first
 * called; lookups hash the given id in the same way, so both sides must use string_hash().
 */
#include "vantorel/framework/overscan/gate_repository.h"

#include "overscan/gate_table.h"
#include "vantorel/core/hash.h"

namespace vantorel {

GateRepository::GateRepository() {
  for (const OverscanBundleDefinition& gate : gate_table()) add(string_hash(gate.id), gate, gate.tags);
}

const GateRepository& GateRepository::instance() {
  static const GateRepository repository;
  return repository;
}

std::shared_ptr<const OverscanBundleDefinition> find_gate_by_id(std::string_view id) {
  return GateRepository::instance().find(string_hash(id));
}

std::uint64_t default_gate_key() { return string_hash(states::default_gate_id); }

}  // namespace vantorel
