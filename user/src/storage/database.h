#pragma once

#include <functional>
#include <mutex>

#include "storage/schema.h"
#include "storage/sql.h"

namespace vantorel::platform {

/// One SQLite file that is open only while an operation runs on it.
class Database {
 public:
  /// `log_name` starts each line that is logged about it.
  Database(const std::string& folder, const std::string& file_name, std::string log_name);

  const std::string& log_name() const { return log_name_; }

  /// Acts once for each path in the process, and only logs a failure.
  void sync_schema_once(const Schema& schema);

  /// Whether an operation that throws leaves a line in the log.
  enum class Report { logged, silent };

  /// Hands a connection to the operation, one operation at a time, and turns its exception into an error.
  template <class Result, class Operation>
  Expected<Result> run(const Operation& operation, Report report = Report::logged) {
    const std::lock_guard lock(mutex_);
    try {
      SQLite::Database connection = open();
      return operation(connection);
    } catch (...) {
      const Error error = current_exception_error();
      if (report == Report::logged) log_error(error);
      return Unexpected(error);
    }
  }

  /// Empty on any failure.
  template <class Result, class... Values>
  std::vector<Result> list(const std::string& sql, const Values&... values) {
    const auto query = [&](SQLite::Database& connection) {
      return all_rows<Result>(prepare(connection, sql, values...));
    };
    return run<std::vector<Result>>(query).value_or(std::vector<Result>());
  }

  /// Makes the changes in one transaction.
  Error change(const std::function<void(SQLite::Database&)>& changes);

 private:
  SQLite::Database open() const;
  void log_error(const Error& error) const;

  std::string path_;
  std::string log_name_;
  std::mutex mutex_;
};

}  // namespace vantorel::platform
