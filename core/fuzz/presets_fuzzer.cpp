/*
 * Parses the same arbitrary bytes as presets of six effects and aborts if a list's id lookups
 * disagree with the read's outcome.
 */
#include <cstdlib>

#include "vantorel/core/presets.h"

namespace vantorel {
namespace {

template <class Record>
void read_as(const std::string& text) {
  ProfileList<Record> list;
  const bool complete = !list.read(text);
  for (const auto& item : list.profiles) {
    // Items kept from a failed read have no index, so finding one aborts too.
    if (list.find_profile(item.id).has_value() != complete) std::abort();
  }
}

}  // namespace
}  // namespace vantorel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel;
  // Built from a range, so zero bytes stay in the text.
  const std::string text(data, data + size);
  read_as<states::Bloom>(text);
  read_as<states::FilmBreath>(text);
  read_as<states::FilmDamage>(text);
  read_as<states::GateWeave>(text);
  read_as<states::Grain>(text);
  read_as<states::Halation>(text);
  return 0;
}
