// The embedded backend service's store: one SQLite file in the data directory. Values always travel as bound
// parameters, never inside the SQL text.
#include <sqlite3.h>

#include <openssl/rand.h>

#include <algorithm>

#include "platform/prefs/sqlite_settings.h"
#include "platform/sdk/backend/playfab_internal.h"
#include "platform/system/exceptions.h"

namespace Sdk::Detail {
namespace {

// Keeps players, their logins, credentials, statistics and user data in SQLite tables, and answers
// lookups, upserts and ranking queries on them. Open must succeed before the other operations,
// since they use the connection held in db_. A typical method builds a Query, binds its values in
// parameter order, steps it and copies the columns out before the statement is finalised. A
// statement that cannot be prepared or run throws System::IOException. The other tables refer to
// players by id without a foreign key, so the schema does not check that the player exists.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY NOT NULL, display_name TEXT UNIQUE, country TEXT);"
    "CREATE TABLE IF NOT EXISTS logins (kind TEXT NOT NULL, login_id TEXT NOT NULL, player_id TEXT NOT NULL,"
    "  PRIMARY KEY (kind, login_id));"
    "CREATE TABLE IF NOT EXISTS credentials (player_id TEXT PRIMARY KEY NOT NULL, username TEXT UNIQUE,"
    "  email TEXT UNIQUE, salt BLOB NOT NULL, hash BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS statistics (player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,"
    "  seq INTEGER NOT NULL, PRIMARY KEY (player_id, name));"
    "CREATE INDEX IF NOT EXISTS statistics_board ON statistics (name, value DESC, seq);"
    "CREATE TABLE IF NOT EXISTS user_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    "  permission INTEGER NOT NULL, PRIMARY KEY (player_id, key));";

// Board order: higher value first; on a tie the earlier post first, then the player id.
constexpr const char* kBoardOrder = "ORDER BY value DESC, seq ASC, player_id ASC";

// One prepared statement with positional binds; finalised when it leaves scope.
class Query {
public:
  Query(sqlite3* db, const std::string& sql) : db_(db) {
    // On failure SQLite leaves stmt_ null, so nothing leaks although the destructor does not run
    // after a throwing constructor.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Query() { sqlite3_finalize(stmt_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& Bind(const std::string& text) {
    // SQLite numbers parameters from 1, hence the pre-increment: the first Bind fills ?1.
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the argument may be a temporary that
    // dies before Step.
    sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& Bind(const std::optional<std::string>& text) {
    if (text) return Bind(*text);
    sqlite3_bind_null(stmt_, ++index_);
    return *this;
  }
  Query& Bind(std::int64_t value) {
    sqlite3_bind_int64(stmt_, ++index_, value);
    return *this;
  }
  Query& Bind(const std::vector<std::uint8_t>& blob) {
    sqlite3_bind_blob(stmt_, ++index_, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    return *this;
  }

  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  // Runs a statement that may violate a uniqueness rule: false when it did.
  bool TryRun() {
    // For inserts where a clash is an expected outcome; Run would turn the same clash into an
    // exception.
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) return true;
    // The low byte holds the primary result code, so extended codes match too: 2067 (unique) and
    // 1555 (primary key) both reduce to 19, SQLITE_CONSTRAINT.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
    Fail("step");
  }
  void Run() { Step(); }

  std::string Text(int column) const {
    // The text is fetched before its byte count, because the fetch may convert the value and
    // change its length. SQL NULL becomes an empty string here; OptionalText keeps the two apart.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                           : std::string();
  }
  std::optional<std::string> OptionalText(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    return Text(column);
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::vector<std::uint8_t> Blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    return std::vector<std::uint8_t>(data, data + sqlite3_column_bytes(stmt_, column));
  }

private:
  [[noreturn]] void Fail(const char* what) const {
    throw System::IOException(std::string("Backend store: ") + what + " failed: " + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
};

}  // namespace

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // Anything but 1 means that the bytes are not usable, so it throws instead of returning the
  // zero-filled buffer.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw System::InvalidOperationException("The random source failed.");
  }
  return bytes;
}

std::string RandomHex(std::size_t byteCount) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(byteCount * 2);
  for (std::uint8_t byte : RandomBytes(byteCount)) {
    // The high four bits come first, so byte 0xA7 gives "A7" and the text has two digits per byte.
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text;
}

BackendStore::~BackendStore() { Close(); }

void BackendStore::Open(const std::filesystem::path& directory) {
  // Drops an earlier connection, so the store can be opened again on another directory.
  Close();
  std::error_code ignored;
  // An error here is ignored because a directory that is really missing makes the open below fail
  // with a message.
  std::filesystem::create_directories(directory, ignored);
  const std::string path = (directory / "backend.sqlite").string();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails. The message is read from it
    // before Close releases it and sets db_ to null.
    std::string message = "Cannot open the backend store " + path + ": " + sqlite3_errmsg(db_);
    Close();
    throw System::IOException(message);
  }
  try {
    // The same durability as the preference file: WAL, synchronous NORMAL, a busy timeout.
    if (Engine::PrefsSql::ApplyConnectionSettings(db_) != SQLITE_OK) {
      throw System::IOException(std::string("Backend store: ") + sqlite3_errmsg(db_));
    }
    // Each statement says IF NOT EXISTS, so running the schema at every open leaves existing
    // tables and rows alone.
    Exec(kSchema);
  } catch (...) {
    // Without this, a failed set-up would leave db_ pointing to a connection whose tables may not
    // exist.
    Close();
    throw;
  }
}

void BackendStore::Close() {
  if (db_ == nullptr) return;
  // The v2 form puts off the real close until outstanding statements are finalised, and clearing
  // db_ makes a second Close do nothing.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void BackendStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The text belongs to SQLite and is copied before sqlite3_free releases it.
    std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw System::IOException("Backend store: " + message);
  }
}

std::optional<std::string> BackendStore::FindLogin(const std::string& kind, const std::string& loginId) {
  Query q(db_, "SELECT player_id FROM logins WHERE kind = ?1 AND login_id = ?2");
  q.Bind(kind).Bind(loginId);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

std::string BackendStore::CreatePlayer() {
  for (;;) {
    // 16 upper-case hex digits from the cryptographic source, like the service's own ids.
    std::string id = RandomHex(8);
    Query q(db_, "INSERT INTO players (id) VALUES (?1)");
    q.Bind(id);
    // A false result means that the id is already in use, so the loop draws another. The insert
    // itself is the test, with no separate lookup beforehand.
    if (q.TryRun()) return id;
  }
}

bool BackendStore::PlayerExists(const std::string& playerId) {
  Query q(db_, "SELECT 1 FROM players WHERE id = ?1");
  q.Bind(playerId);
  return q.Step();
}

bool BackendStore::AddLogin(const std::string& kind, const std::string& loginId, const std::string& playerId,
                            bool force) {
  std::optional<std::string> owner = FindLogin(kind, loginId);
  // A login already held by this player passes and is written again unchanged. One held by another
  // player is refused, unless force is set, in which case the upsert below moves it to playerId.
  if (owner && *owner != playerId && !force) return false;
  Query q(db_,
          "INSERT INTO logins (kind, login_id, player_id) VALUES (?1, ?2, ?3) "
          "ON CONFLICT(kind, login_id) DO UPDATE SET player_id = excluded.player_id");
  q.Bind(kind).Bind(loginId).Bind(playerId).Run();
  return true;
}

bool BackendStore::RemoveLogin(const std::string& kind, const std::string& loginId, const std::string& playerId) {
  // The owner is part of the condition, so a player cannot remove a login that belongs to someone
  // else; that case returns false, like an unknown login.
  Query q(db_, "DELETE FROM logins WHERE kind = ?1 AND login_id = ?2 AND player_id = ?3");
  q.Bind(kind).Bind(loginId).Bind(playerId).Run();
  // Counts the rows of the latest completed write on this connection, so it has to be read before
  // another write runs.
  return sqlite3_changes(db_) > 0;
}

std::vector<BackendStore::Link> BackendStore::Links(const std::string& playerId) {
  Query q(db_, "SELECT kind, login_id FROM logins WHERE player_id = ?1 ORDER BY kind, login_id");
  q.Bind(playerId);
  std::vector<Link> links;
  while (q.Step()) links.push_back({q.Text(0), q.Text(1)});
  return links;
}

void BackendStore::SetCountry(const std::string& playerId, const std::optional<std::string>& country) {
  Query q(db_, "UPDATE players SET country = ?2 WHERE id = ?1");
  // ?2 stands before ?1 in the SQL text, but the numbers decide, so the player id is bound first.
  // An absent country stores NULL and so clears the earlier one.
  q.Bind(playerId).Bind(country).Run();
}

std::optional<std::string> BackendStore::Country(const std::string& playerId) {
  Query q(db_, "SELECT country FROM players WHERE id = ?1");
  q.Bind(playerId);
  // An unknown player and a player without a country both give nullopt.
  return q.Step() ? q.OptionalText(0) : std::nullopt;
}

std::optional<std::string> BackendStore::DisplayName(const std::string& playerId) {
  Query q(db_, "SELECT display_name FROM players WHERE id = ?1");
  q.Bind(playerId);
  return q.Step() ? q.OptionalText(0) : std::nullopt;
}

bool BackendStore::DisplayNameTaken(const std::string& name, const std::string& exceptPlayerId) {
  // The player's own row is left out, so keeping one's current name does not count as a clash. The
  // comparison is case-sensitive under SQLite's default collation: "Ann" and "ann" are different
  // names.
  Query q(db_, "SELECT 1 FROM players WHERE display_name = ?1 AND id <> ?2");
  q.Bind(name).Bind(exceptPlayerId);
  return q.Step();
}

void BackendStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  Query q(db_, "UPDATE players SET display_name = ?2 WHERE id = ?1");
  // The column is UNIQUE, so a name held by another player makes Run throw; DisplayNameTaken tells
  // beforehand.
  q.Bind(playerId).Bind(name).Run();
}

std::optional<BackendStore::Credentials> BackendStore::FindCredentials(const std::string& email) {
  Query q(db_, "SELECT player_id, salt, hash FROM credentials WHERE email = ?1");
  q.Bind(email);
  if (!q.Step()) return std::nullopt;
  // Hands out the stored salt and hash only; comparing a password with them is left to the caller.
  return Credentials{q.Text(0), q.Blob(1), q.Blob(2)};
}

bool BackendStore::CredentialsTaken(const std::string& username, const std::string& email,
                                    const std::string& exceptPlayerId, bool* usernameTaken) {
  // The username is tested first and wins when both are taken. A true result with *usernameTaken
  // false therefore means that the email is the one in use. The pointer is written unconditionally
  // and must not be null.
  Query byName(db_, "SELECT 1 FROM credentials WHERE username = ?1 AND player_id <> ?2");
  byName.Bind(username).Bind(exceptPlayerId);
  *usernameTaken = byName.Step();
  if (*usernameTaken) return true;
  Query byEmail(db_, "SELECT 1 FROM credentials WHERE email = ?1 AND player_id <> ?2");
  byEmail.Bind(email).Bind(exceptPlayerId);
  return byEmail.Step();
}

bool BackendStore::HasCredentials(const std::string& playerId) {
  Query q(db_, "SELECT 1 FROM credentials WHERE player_id = ?1");
  q.Bind(playerId);
  return q.Step();
}

void BackendStore::SetCredentials(const std::string& playerId, const std::string& username, const std::string& email,
                                  const std::vector<std::uint8_t>& salt, const std::vector<std::uint8_t>& hash) {
  // The conflict clause covers player_id only, so a second call replaces the player's own row. A
  // username or email held by another player still breaks its UNIQUE rule and makes Run throw.
  Query q(db_,
          "INSERT INTO credentials (player_id, username, email, salt, hash) VALUES (?1, ?2, ?3, ?4, ?5) "
          "ON CONFLICT(player_id) DO UPDATE SET username = excluded.username, email = excluded.email, "
          "salt = excluded.salt, hash = excluded.hash");
  q.Bind(playerId).Bind(username).Bind(email).Bind(salt).Bind(hash).Run();
}

void BackendStore::SetStatistic(const std::string& playerId, const std::string& name, int value) {
  // The new value replaces the old one even when it is lower. seq is one more than the highest in
  // the whole table, so every post, even of an unchanged value, becomes the latest. If A and B
  // both post 50 with seq 1 and 2, A leads; when A posts 50 again it gets seq 3 and falls behind
  // B.
  Query q(db_,
          "INSERT INTO statistics (player_id, name, value, seq) "
          "VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(seq), 0) + 1 FROM statistics)) "
          "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value, seq = excluded.seq");
  q.Bind(playerId).Bind(name).Bind(static_cast<std::int64_t>(value)).Run();
}

std::optional<int> BackendStore::Statistic(const std::string& playerId, const std::string& name) {
  Query q(db_, "SELECT value FROM statistics WHERE player_id = ?1 AND name = ?2");
  q.Bind(playerId).Bind(name);
  if (!q.Step()) return std::nullopt;
  return static_cast<int>(q.Int(0));
}

std::vector<BackendStore::Ranked> BackendStore::Leaderboard(const std::string& name, int start, int count) {
  Query q(db_, std::string("SELECT player_id, value FROM statistics WHERE name = ?1 ") + kBoardOrder +
                   " LIMIT ?2 OFFSET ?3");
  q.Bind(name).Bind(static_cast<std::int64_t>(count)).Bind(static_cast<std::int64_t>(start));
  std::vector<Ranked> rows;
  // Positions continue from the offset: start 20 and count 10 give 20 to 29 when enough rows
  // exist.
  int position = start;
  while (q.Step()) rows.push_back({q.Text(0), static_cast<int>(q.Int(1)), position++});
  return rows;
}

int BackendStore::RankedCount(const std::string& name) {
  Query q(db_, "SELECT COUNT(*) FROM statistics WHERE name = ?1");
  q.Bind(name);
  // COUNT(*) without grouping yields one row even for an unknown statistic, so the result is then
  // 0.
  q.Step();
  return static_cast<int>(q.Int(0));
}

std::optional<int> BackendStore::PositionOf(const std::string& playerId, const std::string& name) {
  // Counts the rows that stand ahead of the player, which is the 0-based position. The condition
  // spells out kBoardOrder and must change with it, or positions here would disagree with
  // Leaderboard. With 90, 70 (seq 4) and 70 (seq 6), the last player has two rows ahead and gets
  // 2.
  Query q(db_,
          "SELECT COUNT(*) FROM statistics s, statistics me WHERE me.player_id = ?1 AND me.name = ?2 "
          "AND s.name = ?2 AND (s.value > me.value OR (s.value = me.value AND (s.seq < me.seq "
          "OR (s.seq = me.seq AND s.player_id < me.player_id))))");
  q.Bind(playerId).Bind(name);
  q.Step();
  int before = static_cast<int>(q.Int(0));
  // The count is 0 both for the leader and for a player with no entry, so this lookup tells them
  // apart.
  if (!Statistic(playerId, name)) return std::nullopt;
  return before;
}

std::map<std::string, UserDataRecord> BackendStore::UserData(const std::string& playerId,
                                                             const std::optional<std::vector<std::string>>& keys,
                                                             bool publicOnly) {
  // With ?2 bound to 0 the first half of the test lets every row through; with 1 only rows of
  // permission 1 remain.
  Query q(db_, "SELECT key, value, permission FROM user_data WHERE player_id = ?1 AND (?2 = 0 OR permission = 1)");
  q.Bind(playerId).Bind(static_cast<std::int64_t>(publicOnly ? 1 : 0));
  std::map<std::string, UserDataRecord> data;
  while (q.Step()) {
    std::string key = q.Text(0);
    // Absent keys select every entry, while a present but empty list selects none. A requested key
    // with no row is simply missing from the result.
    if (keys && std::find(keys->begin(), keys->end(), key) == keys->end()) continue;
    data[key] = UserDataRecord{q.Text(1), q.Int(2) == 1 ? UserDataPermission::Public : UserDataPermission::Private};
  }
  return data;
}

void BackendStore::SetUserData(const std::string& playerId, const std::string& key, const std::string& value,
                               UserDataPermission permission) {
  Query q(db_,
          "INSERT INTO user_data (player_id, key, value, permission) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, permission = excluded.permission");
  // Public is stored as 1 and private as 0, the values that UserData tests for. Saving an existing
  // key replaces its permission along with its value.
  q.Bind(playerId).Bind(key).Bind(value).Bind(static_cast<std::int64_t>(permission == UserDataPermission::Public)).Run();
}

}  // namespace Sdk::Detail
