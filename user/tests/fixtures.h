#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "vantorel/core/files.h"
#include "vantorel/testing/sandbox.h"
#include "vantorel/user/bytes.h"

namespace vantorel {

using Texts = std::vector<std::string>;

inline Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline std::string contents(const std::string& path) { return read_file(path).value(); }

/// The value as a MessagePack literal for SQL.
inline std::string blob(const nlohmann::json& value) {
  std::string literal = "x'";
  for (const std::uint8_t byte : nlohmann::json::to_msgpack(value)) literal += format_message("%02x", byte);
  return literal + '\'';
}

/// A film record with the keys that it requires, changed by a merge patch.
inline nlohmann::json film_record(const nlohmann::json& patch) {
  nlohmann::json record{{"id", "a"},     {"author", ""}, {"caption", ""},  {"maintainer", ""},
                        {"revision", 1}, {"url", ""},    {"file_size", 0}, {"datetime", 0}};
  record.merge_patch(patch);
  return record;
}

/// A database as another program has it open.
struct OtherProgram : SQLite::Database {
  explicit OtherProgram(const std::string& path)
      : Database(to_system_path(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {}

  Texts column(const std::string& sql) {
    Texts values;
    for (SQLite::Statement rows(*this, sql); rows.executeStep();)
      values.push_back(rows.getColumn(0).getString());
    return values;
  }

  /// One line per column: name, type, NOT NULL, default ("-" for none), place in the primary key.
  Texts columns(const std::string& table) {
    return column(
        R"(SELECT name || ' ' || type || ' ' || "notnull" || ' ' || ifnull(dflt_value, '-') || ' ' ||)"
        " pk FROM pragma_table_info('" +
        table + "')");
  }

  /// The indexes that were made by name, with their columns in order, by name.
  Texts indexes() {
    return column(
        "SELECT i.name || ' on ' || t.name || ' (' || (SELECT group_concat(name, ', ') FROM"
        " pragma_index_info(i.name)) || ')' || iif(i.\"unique\", ' unique', '') FROM sqlite_master AS t"
        " JOIN pragma_index_list(t.name) AS i WHERE t.type = 'table' AND i.origin = 'c' ORDER BY i.name");
  }
};

/// A test with a user's root folder of its own.
class UserFolderTest : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  testing::ScopedEnv root{"VANTOREL_USER_LOCAL", folder.path()};
  testing::ScopedEnv published_only{"VANTOREL_TEST_MODE_PROFILES", std::nullopt};
};

}  // namespace vantorel
