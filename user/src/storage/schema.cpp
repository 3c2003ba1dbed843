/*
 * Brings the tables and then the indexes of a SQLite database to a given layout within one
 * transaction. Each table's stored column names and types decide whether it is created, left alone
 * or copied into a draft that takes its place.
 */
#include "storage/schema.h"

#include <SQLiteCpp/Transaction.h>

#include <map>

#include "storage/sql.h"

namespace vantorel::platform {
namespace {

using ColumnTypes = std::map<std::string, std::string>;

std::string quote_name(const std::string& name) { return '"' + name + '"'; }

void append_to_list(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

ColumnTypes stored_columns(SQLite::Database& connection, const std::string& table) {
  ColumnTypes types;
  SQLite::Statement rows = prepare(connection, "SELECT name, type FROM pragma_table_info(?)", table);
  while (rows.executeStep()) types[rows.getColumn(0).getString()] = rows.getColumn(1).getString();
  return types;
}

void create_table(SQLite::Database& connection, const std::string& name, const Schema::Table& table) {
  std::string columns;
  for (const Schema::Column& column : table.columns) {
    append_to_list(columns,
                   quote_name(column.name) + ' ' + column.type + ' ' + column.constraints + " NOT NULL");
  }
  connection.exec("CREATE TABLE " + name + " (" + columns + ')');
}

void sync_table(SQLite::Database& connection, const Schema::Table& table) {
  const ColumnTypes stored = stored_columns(connection, table.name);
  if (stored.empty()) return create_table(connection, table.name, table);

  ColumnTypes wanted;
  std::string kept;
  for (const Schema::Column& column : table.columns) {
    wanted[column.name] = column.type;
    if (stored.contains(column.name)) append_to_list(kept, quote_name(column.name));
  }
  // Maps sort by name, so neither a different column order nor changed constraints alone cause a
  // rebuild.
  if (stored == wanted) return;

  const std::string draft = table.name + "_rebuilt";
  create_table(connection, draft, table);
  if (!kept.empty()) {
    // `OR IGNORE` skips a row that would break a constraint, such as one with no value for a new
    // column that has no default.
    connection.exec("INSERT OR IGNORE INTO " + draft + " (" + kept + ") SELECT " + kept + " FROM " +
                    table.name);
  }
  connection.exec("DROP TABLE " + table.name + "; ALTER TABLE " + draft + " RENAME TO " + table.name);
}

}  // namespace

void sync_schema(SQLite::Database& connection, const Schema& schema) {
  // Rolls back in its destructor if an exception skips the commit.
  SQLite::Transaction transaction(connection);
  for (const Schema::Table& table : schema.tables) sync_table(connection, table);
  // This comes after the tables because dropping one for a rebuild drops its indexes with it.
  for (const Schema::Index& index : schema.indexes) {
    connection.exec(std::string(index.unique ? "CREATE UNIQUE" : "CREATE") + " INDEX IF NOT EXISTS " +
                    index.name + " ON " + index.table_and_columns);
  }
  transaction.commit();
}

}  // namespace vantorel::platform
