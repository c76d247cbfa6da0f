// Shared state of the backend stand-in: the client's session and queue of answers, and the embedded
// service's SQLite store. Not part of the public interface.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/backend/playfab_models.h"
#include "platform/sdk/backend/playfab_testing.h"

struct sqlite3;

namespace Sdk::Detail {

// The embedded service's accounts, statistics and user data. Every value reaches SQL as a bound parameter.
class BackendStore {
public:
  struct Ranked {
    std::string playerId;
    int value = 0;
    int position = 0;
  };
  struct Credentials {
    std::string playerId;
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> hash;
  };
  struct Link {
    std::string kind;
    std::string loginId;
  };

  ~BackendStore();
  // Opens "backend.sqlite" in the directory (creating it); throws System::IOException when it cannot.
  void Open(const std::filesystem::path& directory);
  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  std::optional<std::string> FindLogin(const std::string& kind, const std::string& loginId);
  std::string CreatePlayer();
  bool PlayerExists(const std::string& playerId);
  // False when the login id belongs to another player already.
  bool AddLogin(const std::string& kind, const std::string& loginId, const std::string& playerId, bool force);
  // False when this player has no such login.
  bool RemoveLogin(const std::string& kind, const std::string& loginId, const std::string& playerId);
  std::vector<Link> Links(const std::string& playerId);

  void SetCountry(const std::string& playerId, const std::optional<std::string>& country);
  std::optional<std::string> Country(const std::string& playerId);
  std::optional<std::string> DisplayName(const std::string& playerId);
  bool DisplayNameTaken(const std::string& name, const std::string& exceptPlayerId);
  void SetDisplayName(const std::string& playerId, const std::string& name);

  std::optional<Credentials> FindCredentials(const std::string& email);
  bool CredentialsTaken(const std::string& username, const std::string& email, const std::string& exceptPlayerId,
                        bool* usernameTaken);
  bool HasCredentials(const std::string& playerId);
  void SetCredentials(const std::string& playerId, const std::string& username, const std::string& email,
                      const std::vector<std::uint8_t>& salt, const std::vector<std::uint8_t>& hash);

  void SetStatistic(const std::string& playerId, const std::string& name, int value);
  std::optional<int> Statistic(const std::string& playerId, const std::string& name);
  std::vector<Ranked> Leaderboard(const std::string& name, int start, int count);
  int RankedCount(const std::string& name);
  // The 0-based place of the player on the board, or none without a score.
  std::optional<int> PositionOf(const std::string& playerId, const std::string& name);

  std::map<std::string, UserDataRecord> UserData(const std::string& playerId,
                                                 const std::optional<std::vector<std::string>>& keys, bool publicOnly);
  void SetUserData(const std::string& playerId, const std::string& key, const std::string& value,
                   UserDataPermission permission);

private:
  void Exec(const char* sql);
  sqlite3* db_ = nullptr;
};

struct PendingAnswer {
  int dueFrame = 0;
  std::function<void()> deliver;
};

struct ScriptedFailure {
  PlayFabErrorCode code;
  std::string message;
  bool sticky = false;
};

struct ClientState {
  std::optional<std::string> titleId;
  std::optional<WebRequestType> requestType;
  int latencyFrames = 1;
  bool offline = false;
  std::optional<std::string> loginCountry;
  bool loginCountrySet = false;  // false: the device region
  std::multimap<std::string, ScriptedFailure> failures;
  std::deque<PendingAnswer> pending;
  std::vector<BackendCall> callLog;
  std::optional<std::string> sessionPlayerId;  // the player of the last successful login
  bool hookInstalled = false;
  BackendStore store;
};

// Bytes from the cryptographic source (InvalidOperationException when it fails), and the same as upper-case hex.
std::vector<std::uint8_t> RandomBytes(std::size_t count);
std::string RandomHex(std::size_t byteCount);

ClientState& Client();
// The store, opened in the persistent-data directory on first use.
BackendStore& Store();
// The country recorded for a login now.
std::optional<std::string> LoginCountry();
// Queues `deliver` to run on the main thread after the configured latency, in call order.
void Enqueue(std::function<void()> deliver);

}  // namespace Sdk::Detail
