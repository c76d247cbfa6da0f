// The preference store over one SQLite connection with its statements prepared once.
#include "platform/prefs/player_prefs.h"

#include <sqlite3.h>

#include <mutex>
#include <system_error>

#include "platform/log/debug.h"
#include "platform/prefs/sqlite_settings.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// Keeps typed key/value entries in one process-wide Store, with each public PlayerPrefs call
// taking the store's mutex and then handing over to an unlocked Store method. A write, read or
// delete first ensures a connection, binds its values to a prepared statement and steps it, and a
// Use guard puts the statement back for the next call. Opening closes the previous connection,
// prepares the statements again and retries once on a fresh file if the old one is damaged. The
// ValueType numbers are stored in the type column, so renumbering them would change the meaning of
// existing rows.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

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

class Store {
public:
  // Taken by the PlayerPrefs functions, not by Store's own methods. It is not recursive, and
  // Ensure calls Open, which calls CloseLocked, so locking inside any of these would deadlock.
  std::mutex mutex;

  ~Store() { CloseLocked(); }

  void Open(const std::filesystem::path& path, bool inMemory) {
    CloseLocked();
    const std::string name = inMemory ? std::string(":memory:") : path.string();
    int rc = TryOpen(name);
    // Opening a file reads little of it, so damage usually shows up in the later setup statements;
    // TryOpen returns either kind of failure here. Other errors, such as a denied path, leave the
    // file where it is.
    if (!inMemory && (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)) {
      CloseLocked();
      MoveAside(path);
      rc = TryOpen(name);
    }
    if (rc != SQLITE_OK) {
      // The text is built before CloseLocked because the detailed message belongs to the
      // connection being closed.
      std::string message = "Cannot open the preference store " + name + ": " + Error(rc);
      CloseLocked();
      throw System::IOException(message);
    }
    // Set only after success, so a non-empty path means a file-backed store is open. Save relies
    // on this.
    path_ = inMemory ? std::filesystem::path() : path;
  }

  // Expects the mutex to be held, and does nothing when no store is open. Also cleans up after a
  // TryOpen that failed halfway, since statements not yet prepared are null.
  void CloseLocked() {
    if (db_ == nullptr) return;
    // Statements go before the connection: sqlite3_close_v2 keeps a connection alive until its
    // last statement is finalised, which would leave the file open.
    get_.Reset();
    set_.Reset();
    has_.Reset();
    delete_.Reset();
    deleteAll_.Reset();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
  }

  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }

  // A store is always there: a call before Open works on an empty in-memory store.
  void Ensure() {
    if (db_ == nullptr) Open({}, true);
  }

  template <typename Bind>
  void Set(const std::string& key, ValueType type, Bind bindValue) {
    Ensure();
    // Declared before the first bind so that the statement is cleaned up even when Step throws.
    Use use(set_.stmt);
    BindKey(set_.stmt, key);
    // The type is written together with the value, so a key can change type. SetInt("a", 3)
    // followed by SetFloat("a", 2.5f) leaves one row of type 1, and GetInt("a", 7) then returns 7.
    sqlite3_bind_int(set_.stmt, 2, type);
    bindValue(set_.stmt, 3);
    Step(set_.stmt, "write");
  }

  // Runs the read; `read` is called with the value column when the key holds `type`.
  template <typename Read>
  bool Get(const std::string& key, ValueType type, Read read) {
    Ensure();
    Use use(get_.stmt);
    BindKey(get_.stmt, key);
    int rc = sqlite3_step(get_.stmt);
    if (rc == SQLITE_ROW) {
      if (sqlite3_column_int(get_.stmt, 0) != type) return false;
      // The value is column 1 because result columns count from 0, while bound parameters count
      // from 1. `read` has to copy what it needs, as text from the column is invalid once Use
      // resets the statement.
      read(get_.stmt, 1);
      return true;
    }
    // A failed read is logged and then treated like a missing key, so getters fall back to their
    // default where setters would throw.
    if (rc != SQLITE_DONE) Debug::LogError("PlayerPrefs: read failed: " + std::string(sqlite3_errmsg(db_)));
    return false;
  }

  // Looks for the row alone, so a key of any type counts as present even when a getter of another
  // type would give its default.
  bool Has(const std::string& key) {
    Ensure();
    Use use(has_.stmt);
    BindKey(has_.stmt, key);
    return sqlite3_step(has_.stmt) == SQLITE_ROW;
  }

  // Deleting a key that does not exist also ends in SQLITE_DONE, so it is not an error.
  void Delete(const std::string& key) {
    Ensure();
    Use use(delete_.stmt);
    BindKey(delete_.stmt, key);
    Step(delete_.stmt, "delete");
  }

  void DeleteAll() {
    Ensure();
    Use use(deleteAll_.stmt);
    Step(deleteAll_.stmt, "delete");
  }

  void Save() {
    // An in-memory store has an empty path and no log to move, so saving it is a no-op.
    if (db_ == nullptr || path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection stopped the checkpoint from finishing. The entries are already
    // committed to the log, so this is not reported as a failed save.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      throw System::IOException("PlayerPrefs: save failed: " + std::string(sqlite3_errmsg(db_)));
    }
  }

private:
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

  // Keeps a damaged file (and its log) for inspection instead of deleting what may still be recovered.
  static void MoveAside(const std::filesystem::path& path) {
    Debug::LogError("PlayerPrefs: " + path.string() + " is damaged; it is moved aside and a new store is started");
    std::error_code ignored;
    // The log files move with the database, because SQLite would otherwise find the old log beside
    // the new file. For "prefs.db" the log becomes "prefs.db-wal.damaged".
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::path file = path.string() + suffix;
      if (std::filesystem::exists(file, ignored)) {
        // Rename errors are not raised here: if the damaged file stays in place, the second
        // TryOpen in Open fails and that is thrown.
        std::filesystem::rename(file, file.string() + ".damaged", ignored);
      }
    }
  }

  static void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so the key must stay
    // alive until Use clears the binding.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }

  void Step(sqlite3_stmt* stmt, const char* what) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
      std::string message = std::string("PlayerPrefs: ") + what + " failed: " + sqlite3_errmsg(db_);
      Debug::LogError(message);
      throw System::IOException(message);
    }
  }

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  Statement get_, set_, has_, delete_, deleteAll_;
};

Store& TheStore() {
  // Created on first use and destroyed at normal process exit, where the destructor checkpoints
  // and closes the file.
  static Store store;
  return store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Open(path, false);
}

void PlayerPrefs::OpenInMemory() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Open({}, true);
}

void PlayerPrefs::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.CloseLocked();
}

// Does not create a store itself, but any earlier read or write did, so this can be true without
// Open having been called.
bool PlayerPrefs::IsOpen() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.IsOpen();
}

std::filesystem::path PlayerPrefs::Path() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // The return value is copied while the lock is still held, so a concurrent Close cannot clear
  // the path during the copy.
  return s.Path();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Set(key, kInt, [value](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, value); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // A float widens to double exactly and narrows back to the same float.
  s.Set(key, kFloat, [value](sqlite3_stmt* st, int i) { sqlite3_bind_double(st, i, static_cast<double>(value)); });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Set(key, kString, [&value](sqlite3_stmt* st, int i) {
    // Bound without a copy, like the key; `value` outlives the step because Set finishes before
    // this function returns.
    sqlite3_bind_text(st, i, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  int result = defaultValue;
  // The lambda runs only on a matching type, so otherwise `result` keeps the default.
  s.Get(key, kInt, [&result](sqlite3_stmt* st, int i) { result = sqlite3_column_int(st, i); });
  return result;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  float result = defaultValue;
  s.Get(key, kFloat, [&result](sqlite3_stmt* st, int i) { result = static_cast<float>(sqlite3_column_double(st, i)); });
  return result;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  std::string result = defaultValue;
  s.Get(key, kString, [&result](sqlite3_stmt* st, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its size. Using the count keeps embedded zero bytes.
    result.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
  });
  return result;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Has(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Delete(key);
}

void PlayerPrefs::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.DeleteAll();
}

void PlayerPrefs::Save() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Save();
}

}  // namespace Engine
