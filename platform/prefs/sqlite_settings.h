// The schema and connection settings of the preference file, shared by the store and its benchmark.
#pragma once

struct sqlite3;

namespace Engine::PrefsSql {

// One row per key; `type` tells int (0), float (1) and string (2) apart, so reads of another type give defaults.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
inline constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// WAL with synchronous NORMAL: every commit reaches the log before the call returns, so a killed process
// loses nothing; only a power cut may lose the last commits.
int ApplyConnectionSettings(sqlite3* db);

}  // namespace Engine::PrefsSql
