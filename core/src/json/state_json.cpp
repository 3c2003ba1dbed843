#include "vantorel/core/state_json.h"

#include <sstream>

#include "json/effects.h"
#include "json/finish.h"
#include "json/laboratory.h"
#include "vantorel/core/state.h"

namespace vantorel {
namespace json {

template <class F>
void describe(F& fields, State& state) {
  fields.class_version(state, 7);
  fields("enabled", state.enabled);
  fields("input", state.input);
  fields("film", state.film);
  fields("expand", state.expand);
  fields("print_options", state.print_options);
  fields("grain_options", state.grain_options);
  fields("bloom_options", state.bloom_options);
  fields("halation_options", state.halation_options);
  fields("vignette_options", state.vignette_options);
  fields("film_breath", state.film_breath);
  fields("gate_weave", state.gate_weave);
  fields("output", state.output);
  fields("export_options", state.export_options);
  fields("film_compression", state.film_compression);
  fields("film_damage", state.film_damage);
  fields("overscan", state.overscan);
}

}  // namespace json

Error serialize_state(const State& state, std::ostream& stream) try {
  // The archive ends the document in its destructor, where a stream that throws would end the process.
  std::ostringstream document;
  {
    State copy = state;
    cereal::JSONOutputArchive archive(document);
    json::Fields fields(archive);
    fields("state", copy);
  }
  const std::string text = document.str();
  if (document && stream.write(text.data(), std::ssize(text)).flush()) return {};
  return Error(error_code::failure, "The state could not be written");
} catch (...) {
  return current_exception_error();
}

}  // namespace vantorel
