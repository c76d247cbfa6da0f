// Connection settings of the preference file.
#include "platform/prefs/sqlite_settings.h"

#include <sqlite3.h>

namespace Engine::PrefsSql {

int ApplyConnectionSettings(sqlite3* db) {
  sqlite3_busy_timeout(db, 2000);
  int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

}  // namespace Engine::PrefsSql
