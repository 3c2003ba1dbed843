#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "vantorel/core/state.h"
#include "vantorel/core/state_json.h"

namespace vantorel {

/// Sorts its keys, so whatever passes through it also shows that their order is free.
using Json = nlohmann::json;

inline std::string to_json(const State& state) {
  std::ostringstream stream;
  EXPECT_FALSE(serialize_state(state, stream));
  return stream.str();
}

inline Json saved_record(const State& state, const char* key) {
  return Json::parse(to_json(state))["state"][key];
}

/// A preset file with the presets "first" and "second", which both hold `record`.
inline Json preset_file(const Json& record, const char* group = "film") {
  const Json presets = {
      {{"cereal_class_version", 1}, {"name", "First"}, {"id", "first"}, {"profile", record}},
      {{"name", "Second"}, {"id", "second"}, {"profile", record}}};
  return {{group,
           {{"cereal_class_version", 1},
            {"name", "Shipped"},
            {"group_name", "Other"},
            {"revision", 4},
            {"default_id", "second"},
            {"profiles", presets},
            {"unknown", {1, 2}}}}};
}

}  // namespace vantorel
