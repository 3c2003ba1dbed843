#include "storage/database.h"

#include <SQLiteCpp/Transaction.h>

#include <set>

#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"
#include "vantorel/core/log.h"
#include "vantorel/user/profile_storage.h"

namespace vantorel::platform {

bool profile_test_mode() { return find_env_utf8("VANTOREL_TEST_MODE_PROFILES").has_value(); }

Database::Database(const std::string& folder, const std::string& file_name, std::string log_name)
    : path_(folder + '\\' + file_name), log_name_(std::move(log_name)) {
  if (check_file_access(folder, FileAccess::read)) {
    log_message(" **** %s Error: %s %s %s:%i", log_name_.c_str(), "storage container dir is not created",
                folder.c_str(), __FILE_NAME__, __LINE__);
  }
}

void Database::sync_schema_once(const Schema& schema) {
  static std::mutex registry_mutex;
  static std::set<std::string> path_once_registry;
  // The lock is held throughout, so that a second opener of the path waits for its tables.
  const std::lock_guard lock(registry_mutex);
  if (!path_once_registry.insert(path_).second) return;

  log_message(" **** ProfileStorage sync schema: %s", path_.c_str());
  try {
    SQLite::Database connection = open();
    sync_schema(connection, schema);
  } catch (const std::exception& exception) {
    const std::string storage = log_name_.substr(0, log_name_.find('['));  // The line above names the file.
    log_message(" **** %s sync schema error: %s", storage.c_str(), exception.what());
  }
}

Error Database::change(const std::function<void(SQLite::Database&)>& changes) {
  const Expected<void> result = run<void>([&](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection);
    changes(connection);
    transaction.commit();
    return Expected<void>();
  });
  return result ? Error() : result.error();
}

// Even a reader needs write access, to roll back the journal of a fetcher that was interrupted.
SQLite::Database Database::open() const {
  return {to_system_path(path_), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
}

void Database::log_error(const Error& error) const {
  log_message(" **** %s Error: %s %s:%i", log_name_.c_str(), error.text.c_str(), __FILE_NAME__, __LINE__);
}

}  // namespace vantorel::platform
