#pragma once

#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace vantorel::platform {

/// The layout of a database. Every column is NOT NULL.
struct Schema {
  struct Column {
    std::string name;
    std::string type;
    std::string constraints;
  };
  struct Table {
    std::string name;
    std::vector<Column> columns;
  };
  struct Index {
    std::string name;
    std::string table_and_columns;
    bool unique = false;
  };

  std::vector<Table> tables;
  std::vector<Index> indexes;
};

/// Creates what is missing and rebuilds each table whose columns differ, keeping the rows that the new
/// columns' defaults can complete. It changes nothing when it throws.
void sync_schema(SQLite::Database& connection, const Schema& schema);

}  // namespace vantorel::platform
