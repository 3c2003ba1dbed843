#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "vantorel/core/error.h"
#include "vantorel/user/records.h"

// Statements with their values bound in order. All of these throw what SQLite or the record's reader throws.
namespace vantorel::platform {

template <class Value>
void bind_value(SQLite::Statement& statement, int index, const Value& value) {
  if constexpr (std::is_same_v<Value, Bytes>) {
    statement.bind(index, value.data(), static_cast<int>(value.size()));
  } else if constexpr (std::is_integral_v<Value>) {
    statement.bind(index, static_cast<std::int64_t>(value));  // A hash keeps its bits and may turn negative.
  } else {
    statement.bind(index, value);
  }
}

template <class... Values>
SQLite::Statement prepare(SQLite::Database& connection, const std::string& sql, const Values&... values) {
  SQLite::Statement statement(connection, sql);
  [[maybe_unused]] int index = 0;
  (bind_value(statement, ++index, values), ...);
  return statement;
}

/// The first column of the current row: a text, an integer, or a record in its payload.
template <class Result>
Result first_column(SQLite::Statement& row) {
  const SQLite::Column column = row.getColumn(0);
  if constexpr (std::is_same_v<Result, std::string>) {
    return column.getString();
  } else if constexpr (std::is_integral_v<Result>) {
    return static_cast<Result>(column.getInt64());
  } else {
    return from_payload<Result>(bytes_of(column.getString()));
  }
}

template <class Result>
std::vector<Result> all_rows(SQLite::Statement rows) {
  std::vector<Result> results;
  while (rows.executeStep()) results.push_back(first_column<Result>(rows));
  return results;
}

template <class Result>
Expected<Result> first_row(SQLite::Statement rows, const char* message_for_none = "") {
  if (!rows.executeStep()) return Unexpected(Error(error_code::not_found, message_for_none));
  return first_column<Result>(rows);
}

}  // namespace vantorel::platform
