// Remote-configuration service stand-in. Server values come from "remote_config.json" in the persistent-data
// directory (an object of key -> value); defaults are set by the caller; activation makes the last fetched values
// active in a later frame and persists them to "remote_config_active.json" (temporary file, then rename), so a
// later run starts with them. Values are read as text from the active set, else the defaults, else "".
// Every task completes on the main thread, never inside the call that started it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/async/task.h"
#include "platform/system/datetime.h"
#include "platform/system/timespan.h"

namespace Sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// A value as the service holds it: text, with typed reads.
class ConfigValue {
public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

  const std::string& StringValue() const noexcept { return text_; }
  // The text as a whole decimal number (surrounding white space and a sign allowed); nullopt otherwise.
  std::optional<std::int64_t> LongValue() const;
  ValueSource Source() const noexcept { return source_; }

private:
  std::string text_;
  ValueSource source_ = ValueSource::StaticValue;
};

struct ConfigInfo {
  Sdk::LastFetchStatus LastFetchStatus = Sdk::LastFetchStatus::Pending;
  System::DateTime FetchTime;  // UTC time of the last successful fetch; default before any
};

using DefaultValue = std::variant<std::int64_t, double, bool, std::string>;

class FirebaseRemoteConfig {
public:
  // Registers the defaults (replacing earlier ones); completes in a later frame.
  static Engine::Task<void> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults);
  // Fetches the server values; a cache expiration of zero always asks the service. Succeeds, fails (faulted,
  // LastFetchStatus Failure) or is cancelled as scripted; a missing server file is a successful fetch of nothing,
  // a malformed one a failure that logs the file and the fault.
  static Engine::Task<void> FetchAsync(System::TimeSpan cacheExpiration);
  // Makes the last fetched values active and persists them; the task's value says whether anything changed.
  // Completes (and changes the values) no earlier than the next frame.
  static Engine::Task<bool> ActivateAsync();
  static ConfigValue GetValue(const std::string& key);
  static ConfigInfo Info();
};

enum class FetchOutcome { Success, Failure, Canceled };

class RemoteConfigTesting {
public:
  // Outcome of every later fetch (Success by default: the server file is read).
  static void SetFetchOutcome(FetchOutcome outcome);
  static void SetFetchDelayFrames(int frames);     // default 1
  static void SetActivateDelayFrames(int frames);  // default 1; values below 1 count as 1
  static void SetDefaultsDelayFrames(int frames);  // default 0 (the next main-queue drain)
  // Writes "<persistent data>/remote_config.json" from key -> text (what the service would hand out).
  static void WriteServerValues(const std::map<std::string, std::string>& values);
  static std::string ServerFilePath();
  static std::string ActiveFilePath();
  static int FetchCount();
  static int ActivateCount();
  static std::optional<System::TimeSpan> LastCacheExpiration();
  // A new process: forgets defaults, fetched values, status and scripted settings; the active values are read
  // again from the persisted file at next use.
  static void Restart();
};

}  // namespace Sdk
