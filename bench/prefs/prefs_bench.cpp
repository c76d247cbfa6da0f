// The preference store's set path against the same upsert made through raw SQLite calls with the same
// connection settings and schema: the store's own cost (lock, statement reuse) should stay small beside SQLite's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_settings.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFile(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("bench_prefs_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  return file;
}

// Keys cycle over a small set, as the game rewrites the same few keys.
std::string KeyFor(int i) { return "KEY_" + std::to_string(i % 64); }

void BM_PlayerPrefsSetInt(benchmark::State& state) {
  Engine::Debug::SetQuiet(true);
  const fs::path file = FreshFile("store.sqlite3");
  Engine::PlayerPrefs::Open(file);
  int i = 0;
  for (auto _ : state) {
    Engine::PlayerPrefs::SetInt(KeyFor(i), i);
    ++i;
  }
  Engine::PlayerPrefs::Close();
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_PlayerPrefsSetInt);

void BM_RawSqliteUpsertInt(benchmark::State& state) {
  const fs::path file = FreshFile("raw.sqlite3");
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Engine::PrefsSql::ApplyConnectionSettings(db);
  sqlite3_exec(db, Engine::PrefsSql::kCreateTable, nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v3(db, Engine::PrefsSql::kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  int i = 0;
  for (auto _ : state) {
    const std::string key = KeyFor(i);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, 0);
    sqlite3_bind_int(stmt, 3, i);
    if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    ++i;
  }
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_RawSqliteUpsertInt);

}  // namespace

BENCHMARK_MAIN();
