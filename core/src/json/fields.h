#pragma once

// The one place that includes cereal, as these settings must come first.
//
// The iterative parser keeps a deeply nested file off the host's stack. The choice also drops cereal's own
// flags, which admit NaN and parse to the last bit of a double that we round to a float.
#define RAPIDJSON_PARSE_DEFAULT_FLAGS kParseIterativeFlag
#define CEREAL_RAPIDJSON_PARSE_DEFAULT_FLAGS kParseIterativeFlag

#include <cereal/archives/json.hpp>
#include <cereal/types/string.hpp>
#include <cstdint>
#include <map>
#include <typeindex>

namespace vantorel::json {

/// Carries the members of records to or from a JSON archive. A record takes part through an overload of
/// `describe(Fields&, Record&)` in this namespace, which serves both directions.
///
/// Reading throws at the first missing key or wrong type: cereal turns every assertion of its parser into an
/// exception, in all builds.
template <class Archive>
class Fields {
 public:
  static constexpr bool reading = Archive::is_loading::value;

  explicit Fields(Archive& archive) : archive_(archive) {}

  template <class T>
  void operator()(const char* key, T& value) {
    archive_.setNextName(key);
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      archive_(value);
    } else {
      archive_.startNode();
      describe(*this, value);
      archive_.finishNode();
    }
  }

  /// The version of a record's type in this document, which only the first record of the type carries.
  ///
  /// cereal's own versioning writes the same, but through an unguarded process-wide table under an exported
  /// symbol, which we would share with any other plug-in that uses cereal.
  template <class Record>
  std::uint32_t class_version(const Record& /*record*/, std::uint32_t current) {
    const auto [entry, is_first] = versions_.try_emplace(typeid(Record), current);
    if (is_first) (*this)("cereal_class_version", entry->second);
    return entry->second;
  }

  /// Makes the current node an array. When reading, elements that the list already has are read into.
  template <class T>
  void elements(std::vector<T>& list) {
    cereal::size_type size = list.size();
    archive_(cereal::make_size_tag(size));
    list.resize(size);
    for (T& element : list) (*this)(nullptr, element);
  }

 private:
  Archive& archive_;
  std::map<std::type_index, std::uint32_t> versions_;
};

template <class F, class T>
void describe(F& fields, std::vector<T>& list) {
  fields.elements(list);
}

}  // namespace vantorel::json
