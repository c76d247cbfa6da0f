// The preference store over one SQLite connection with its statements prepared once. A store that cannot be used
// never stops the game: a damaged file is moved aside and replaced by a new one holding what could still be read,
// and a folder or file the game cannot write to leaves the store in memory for the run, with a message that says so.
#include "platform/prefs/player_prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/debug.h"
#include "platform/prefs/sqlite_settings.h"
#include "platform/system/file_aside.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Keeps typed key/value entries in one process-wide Store, with each public PlayerPrefs call
// taking the store's mutex and then handing over to an unlocked Store method. A write, read or
// delete first ensures a connection, binds its values to a prepared statement and steps it, and a
// Use guard puts the statement back for the next call. Opening closes the previous connection,
// prepares the statements again and retries once on a fresh file if the old one is damaged. The
// ValueType numbers are stored in the type column, so renumbering them would change the meaning of
// existing rows.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kNotKept = "Progress will not be kept after this run.";

// Statements run again at most this often after a failure (damaged file replaced, then the store in memory).
constexpr int kAttempts = 3;

// Finalises its statement when the store closes.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { Reset(); }
  void Reset() {
    // Finalising null does nothing, so the destructor may run after CloseLocked has already reset
    // the statement.
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
};

// Resets and clears a statement when a call leaves, whichever way it leaves.
struct Use {
  sqlite3_stmt* stmt;
  explicit Use(sqlite3_stmt* s) : stmt(s) {}
  ~Use() {
    // A SELECT that stopped on a row holds its read transaction until reset, which would get in
    // the way of a later checkpoint. Resetting leaves bindings in place, so they are cleared
    // separately: they may point into strings the caller is about to free.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// One entry read back from a store, kept with the storage class of its value.
struct Row {
  std::string key;
  int type = 0;
  int storage = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0.0;
  std::string text;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool CanWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// What keeps the game from keeping its store at path, in words for the player; empty when nothing does.
std::string FolderProblem(const fs::path& path) {
  std::error_code code;
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (fs::is_directory(path, code)) {
    return "A folder is in the way: " + path.string() + " is a folder, where the game keeps its progress file.";
  }
  if (!fs::is_directory(folder, code)) return "The data folder " + folder.string() + " does not exist.";
  if (!CanWrite(folder)) return "The data folder " + folder.string() + " is read-only, so the game cannot save there.";
  if (fs::exists(path, code) && !CanWrite(path)) {
    return "The progress file " + path.string() + " is read-only, so the game cannot save to it.";
  }
  return {};
}

class Store {
public:
  std::mutex mutex;
  // Lines to log once the lock is released: a log handler may read the store.
  std::vector<std::string> errors;

  ~Store() { CloseLocked(); }

  void Open(const fs::path& path, bool inMemory) {
    CloseLocked();
    if (inMemory) {
      OpenInMemory({});
      return;
    }
    if (const std::string problem = FolderProblem(path); !problem.empty()) {
      errors.push_back("PlayerPrefs: " + problem + " " + kNotKept);
      OpenInMemory({});
      return;
    }
    const int rc = TryOpen(path.string());
    if (rc == SQLITE_OK) {
      path_ = path;
      if (const std::string damage = QuickCheck(); !damage.empty()) ReplaceDamaged(damage);
      return;
    }
    const std::string detail = Error(rc);
    if (IsDamage(rc)) {
      path_ = path;
      ReplaceDamaged(detail);
      return;
    }
    CloseLocked();
    errors.push_back("PlayerPrefs: The progress file " + path.string() + " cannot be opened (" + detail + "). " +
                     kNotKept);
    OpenInMemory({});
  }

  void CloseLocked(bool checkpoint = true) {
    if (db_ == nullptr) return;
    get_.Reset();
    set_.Reset();
    has_.Reset();
    delete_.Reset();
    deleteAll_.Reset();
    if (checkpoint) {
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    } else {
      // A damaged file keeps its log as it is: nothing is folded into it on the way out.
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
  }

  bool IsOpen() const { return db_ != nullptr; }
  const fs::path& Path() const { return path_; }

  // A store is always there: a call before Open works on an empty in-memory store.
  void Ensure() {
    if (db_ == nullptr) OpenInMemory({});
  }

  template <typename Bind>
  void Set(const std::string& key, ValueType type, Bind bindValue) {
    Run(set_, "write", true, [&](sqlite3_stmt* stmt) {
      BindKey(stmt, key);
      sqlite3_bind_int(stmt, 2, type);
      bindValue(stmt, 3);
      return sqlite3_step(stmt);
    });
  }

  // Runs the read; `read` is called with the value column when the key holds `type`.
  template <typename Read>
  bool Get(const std::string& key, ValueType type, Read read) {
    bool found = false;
    Run(get_, "read", false, [&](sqlite3_stmt* stmt) {
      BindKey(stmt, key);
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) == type) {
        read(stmt, 1);
        found = true;
      }
      return rc;
    });
    return found;
  }

  bool Has(const std::string& key) {
    bool found = false;
    Run(has_, "read", false, [&](sqlite3_stmt* stmt) {
      BindKey(stmt, key);
      const int rc = sqlite3_step(stmt);
      found = rc == SQLITE_ROW;
      return rc;
    });
    return found;
  }

  void Delete(const std::string& key) {
    Run(delete_, "delete", true, [&](sqlite3_stmt* stmt) {
      BindKey(stmt, key);
      return sqlite3_step(stmt);
    });
  }

  void DeleteAll() {
    Run(deleteAll_, "delete", true, [](sqlite3_stmt* stmt) { return sqlite3_step(stmt); });
  }

  void Save() {
    if (db_ == nullptr || path_.empty()) return;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) return;
    // Everything set so far is still in the write-ahead log; only a damaged file needs more than a message.
    if (IsDamage(rc)) {
      ReplaceDamaged(Error(rc));
    } else {
      errors.push_back("PlayerPrefs: save failed: " + Error(rc));
    }
  }

private:
  // Runs a statement through `step`; after a failure the store is mended (or moved to memory) and the statement
  // runs again, so a set is never lost for the run and the caller always goes on.
  template <typename Step>
  void Run(Statement& statement, const char* what, bool write, Step step) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      Ensure();
      int rc;
      {
        Use use(statement.stmt);
        rc = step(statement.stmt);
      }
      if (rc == SQLITE_DONE || rc == SQLITE_ROW) return;
      if (!Recover(rc, what, write)) return;
    }
  }

  // Mends the store after a failed statement; says whether the statement should run again.
  bool Recover(int rc, const char* what, bool write) {
    const std::string detail = Error(rc);
    if (!path_.empty() && IsDamage(rc)) {
      ReplaceDamaged(detail);
      return true;
    }
    if (!path_.empty() && write) {
      errors.push_back("PlayerPrefs: Progress cannot be written to " + path_.string() + " (" + detail +
                       "). The game goes on with its values in memory. " + kNotKept);
      OpenInMemory(ReadAll());
      return true;
    }
    errors.push_back(std::string("PlayerPrefs: ") + what + " failed: " + detail);
    return false;
  }

  // Keeps the damaged file (and its log) for inspection under a name of its own, and goes on with a new file that
  // holds every entry that could still be read.
  void ReplaceDamaged(const std::string& detail) {
    const fs::path path = path_;
    std::vector<Row> rows = ReadAll();
    CloseLocked(false);
    std::error_code code;
    const fs::path aside = System::IO::MoveAside(path, {"-wal", "-shm"}, code);
    if (code) {
      errors.push_back("PlayerPrefs: The progress file " + path.string() + " is damaged (" + detail +
                       ") and cannot be moved aside (" + code.message() + "). " + kNotKept);
      OpenInMemory(std::move(rows));
      return;
    }
    const std::size_t kept = rows.size();
    if (const int rc = TryOpen(path.string()); rc != SQLITE_OK) {
      errors.push_back("PlayerPrefs: The progress file " + path.string() + " was damaged (" + detail +
                       ") and was moved to " + aside.string() + ", but a new one cannot be made (" + Error(rc) +
                       "). " + kNotKept);
      CloseLocked(false);
      OpenInMemory(std::move(rows));
      return;
    }
    path_ = path;
    Restore(rows);
    errors.push_back("PlayerPrefs: The progress file " + path.string() + " was damaged (" + detail +
                     "). It was moved to " + aside.string() + " and a new one was started with the " +
                     std::to_string(kept) + " entries that could still be read.");
  }

  void OpenInMemory(std::vector<Row> rows) {
    CloseLocked();
    if (const int rc = TryOpen(":memory:"); rc != SQLITE_OK) {
      // Only a failed allocation gets here; the calls that follow retry the open.
      errors.push_back("PlayerPrefs: cannot start a store in memory: " + Error(rc));
      CloseLocked(false);
      return;
    }
    Restore(rows);
  }

  // Every entry that can still be read, in key order, up to the first failure.
  std::vector<Row> ReadAll() {
    std::vector<Row> rows;
    if (db_ == nullptr) return rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row row;
        const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        row.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        row.type = sqlite3_column_int(stmt, 1);
        row.storage = sqlite3_column_type(stmt, 2);
        row.integer = sqlite3_column_int64(stmt, 2);
        row.real = sqlite3_column_double(stmt, 2);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        row.text.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
        rows.push_back(std::move(row));
      }
    }
    sqlite3_finalize(stmt);
    return rows;
  }

  void Restore(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      Use use(set_.stmt);
      BindKey(set_.stmt, row.key);
      sqlite3_bind_int(set_.stmt, 2, row.type);
      switch (row.storage) {
        case SQLITE_INTEGER: sqlite3_bind_int64(set_.stmt, 3, row.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(set_.stmt, 3, row.real); break;
        case SQLITE_NULL: sqlite3_bind_null(set_.stmt, 3); break;
        default:
          sqlite3_bind_text(set_.stmt, 3, row.text.data(), static_cast<int>(row.text.size()), SQLITE_STATIC);
      }
      sqlite3_step(set_.stmt);
    }
  }

  // The damage the quick check finds in the open file, or empty when it finds none.
  std::string QuickCheck() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    std::string result;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      result = text != nullptr ? text : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Error(rc);
    if (result == "ok") return {};
    // The report spans lines ("*** in database main ***" and the pages); the message keeps to one.
    for (char& ch : result) {
      if (ch == '\n') ch = ' ';
    }
    return result;
  }

  int TryOpen(const std::string& name) {
    // NOMUTEX turns off SQLite's own locking of the connection, which makes Store's mutex the one
    // thing that keeps threads apart.
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = PrefsSql::ApplyConnectionSettings(db_);
    // The table must exist before the statements below are prepared, since preparing checks table
    // and column names. Each step runs only if the previous one succeeded, and the first error
    // code is returned.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, PrefsSql::kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = Prepare(get_, "SELECT type, value FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) rc = Prepare(set_, PrefsSql::kUpsert);
    if (rc == SQLITE_OK) rc = Prepare(has_, "SELECT 1 FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) rc = Prepare(delete_, "DELETE FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) rc = Prepare(deleteAll_, "DELETE FROM prefs");
    return rc;
  }

  int Prepare(Statement& statement, const char* sql) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.stmt, nullptr);
  }

  std::string Error(int rc) const {
    // SQLite can fail to allocate a connection at all; then there is no handle to ask and the text
    // comes from the code alone.
    return db_ != nullptr ? std::string(sqlite3_errmsg(db_)) : std::string(sqlite3_errstr(rc));
  }

  static void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so the key must stay
    // alive until Use clears the binding.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }

  sqlite3* db_ = nullptr;
  fs::path path_;
  Statement get_, set_, has_, delete_, deleteAll_;
};

Store& TheStore() {
  // Created on first use and destroyed at normal process exit, where the destructor checkpoints
  // and closes the file.
  static Store store;
  return store;
}

// Runs `body` on the store under its lock, then logs what the store had to report.
template <typename Body>
auto WithStore(Body body) {
  Store& store = TheStore();
  std::vector<std::string> errors;
  struct LogAfter {
    std::vector<std::string>& lines;
    ~LogAfter() {
      for (const std::string& line : lines) Debug::LogError(line);
    }
  } logAfter{errors};
  std::lock_guard lock(store.mutex);
  struct Collect {
    Store& store;
    std::vector<std::string>& into;
    ~Collect() { into = std::exchange(store.errors, {}); }
  } collect{store, errors};
  return body(store);
}

}  // namespace

void PlayerPrefs::Open(const fs::path& path) {
  WithStore([&](Store& s) { s.Open(path, false); });
}

void PlayerPrefs::OpenInMemory() {
  WithStore([](Store& s) { s.Open({}, true); });
}

void PlayerPrefs::Close() {
  WithStore([](Store& s) { s.CloseLocked(); });
}

bool PlayerPrefs::IsOpen() {
  return WithStore([](Store& s) { return s.IsOpen(); });
}

fs::path PlayerPrefs::Path() {
  return WithStore([](Store& s) { return s.Path(); });
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  WithStore([&](Store& s) { s.Set(key, kInt, [value](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, value); }); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  // A float widens to double exactly and narrows back to the same float.
  WithStore([&](Store& s) {
    s.Set(key, kFloat, [value](sqlite3_stmt* st, int i) { sqlite3_bind_double(st, i, static_cast<double>(value)); });
  });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  WithStore([&](Store& s) {
    s.Set(key, kString, [&value](sqlite3_stmt* st, int i) {
      sqlite3_bind_text(st, i, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
  });
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  int result = defaultValue;
  WithStore([&](Store& s) {
    s.Get(key, kInt, [&result](sqlite3_stmt* st, int i) { result = sqlite3_column_int(st, i); });
  });
  return result;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  float result = defaultValue;
  WithStore([&](Store& s) {
    s.Get(key, kFloat,
          [&result](sqlite3_stmt* st, int i) { result = static_cast<float>(sqlite3_column_double(st, i)); });
  });
  return result;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  std::string result = defaultValue;
  WithStore([&](Store& s) {
    s.Get(key, kString, [&result](sqlite3_stmt* st, int i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      result.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
    });
  });
  return result;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return WithStore([&](Store& s) { return s.Has(key); });
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  WithStore([&](Store& s) { s.Delete(key); });
}

void PlayerPrefs::DeleteAll() {
  WithStore([](Store& s) { s.DeleteAll(); });
}

void PlayerPrefs::Save() {
  WithStore([](Store& s) { s.Save(); });
}

}  // namespace Engine
