// Remote-configuration stand-in: defaults, scripted fetches of the server file and activation that persists the
// active values for the next run. Main thread only.
#include "platform/sdk/remote_config/remote_config.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/async/async_runtime.h"
#include "platform/async/async_tasks.h"
#include "platform/device/application.h"
#include "platform/log/debug.h"
#include "platform/system/culture.h"
#include "platform/system/exceptions.h"
#include "platform/system/file_replace.h"
#include "platform/system/number.h"

namespace Sdk {
namespace {

using Values = std::map<std::string, std::string>;

// Holds three layers of key and text values in one process-wide state: defaults, the last fetched
// set and the active set. A fetch reads the server file into the fetched set, which lookups do not
// see until ActivateAsync copies it to the active set and writes it to disk. GetValue looks in the
// active set first and then in the defaults. The asynchronous calls finish through CompleteLater,
// whose callbacks look the state up again when they run. The active file is read lazily, by the
// first lookup or completed activation.
struct RemoteState {
  Values defaults;
  std::optional<Values> fetched;
  bool activeLoaded = false;
  std::optional<Values> active;
  ConfigInfo info;
  FetchOutcome outcome = FetchOutcome::Success;
  int fetchDelay = 1;
  int activateDelay = 1;
  int defaultsDelay = 0;
  int fetchCount = 0;
  int activateCount = 0;
  std::optional<System::TimeSpan> lastCacheExpiration;
};

RemoteState& State() {
  static RemoteState state;
  return state;
}

std::filesystem::path DataFile(const char* name) {
  return std::filesystem::path(Engine::Application::persistentDataPath()) / name;
}

// Runs `complete` on the main thread `frames` frames from now (0: at the next main-queue drain), never inline.
void CompleteLater(int frames, std::function<void(bool alive)> complete) {
  // The runtime has to be in place before work is posted to it or a frame delay is started.
  Engine::AsyncRuntime::EnsureInstalled();
  if (frames <= 0) {
    Engine::Detail::Post(Engine::Detail::ResumeContext::Main, [complete] { complete(true); });
    return;
  }
  // The callback runs even when the delay ended without success, with alive false, so the caller's
  // task is cancelled instead of left waiting.
  Engine::Async::DelayFrame(frames).ContinueOnMainThread(
      [complete](const Engine::Task<void>& done) { complete(done.IsCompletedSuccessfully()); });
}

// The invariant culture makes the text independent of the device's language settings and matches
// how LongValue parses it. The final std::get requires each other alternative of the variant to be
// handled above it.
std::string ToText(const DefaultValue& value) {
  const auto& invariant = System::CultureInfo::InvariantCulture();
  if (auto* number = std::get_if<std::int64_t>(&value)) return System::ToString(*number, invariant);
  if (auto* real = std::get_if<double>(&value)) return System::ToString(*real, invariant);
  if (auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  return std::get<std::string>(value);
}

// Strings are taken raw because dump would keep their quotes. Fractions use the same formatter as
// ToText, so defaults and remote values read alike; the rest becomes JSON text, such as true or
// null.
std::string JsonToText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) return System::ToString(value.get<double>(), System::CultureInfo::InvariantCulture());
  return value.dump();
}

// Reads a JSON object of key -> value from a file. nullopt when the file is missing; throws with the reason when
// it is damaged.
std::optional<Values> ReadValuesFile(const std::filesystem::path& path, const char* member) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw System::IOException("cannot open the file");
  // Parsing with exceptions turned off gives a discarded value on bad input, which is turned into
  // this function's own error.
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded()) throw System::FormatException("not valid JSON");
  const nlohmann::json* object = &document;
  // A null member means that the whole document is the key and value object, as in the server
  // file; the active file keeps it under a named field.
  if (member) {
    if (!document.is_object() || !document.contains(member)) throw System::FormatException(std::string("no \"") + member + "\" field");
    object = &document[member];
  }
  if (!object->is_object()) throw System::FormatException("the values are not an object of key -> value");
  Values values;
  for (auto it = object->begin(); it != object->end(); ++it) values[it.key()] = JsonToText(it.value());
  return values;
}

void LoadActiveOnce(RemoteState& state) {
  if (state.activeLoaded) return;
  // Set before the read, so a damaged file is reported once and not at every lookup.
  state.activeLoaded = true;
  std::filesystem::path path = DataFile("remote_config_active.json");
  try {
    state.active = ReadValuesFile(path, "values");
  } catch (const std::exception& error) {
    Engine::Debug::LogError("Remote config: " + path.string() + " is damaged (" + error.what() +
                            "); starting without activated values.");
    state.active.reset();
  }
}

// Replaced whole, so a crash leaves the old or the new file, never half.
void PersistActive(const Values& values, const System::DateTime& fetchTime) {
  const std::filesystem::path path = DataFile("remote_config_active.json");
  nlohmann::json document;
  document["fetch_time_ticks"] = fetchTime.Ticks();
  // The field name must match the one LoadActiveOnce asks for.
  document["values"] = values;
  try {
    System::IO::ReplaceFile(path, document.dump(2));
  } catch (const System::IOException& error) {
    // A failed write is only logged: the values stay active for this run, and the next run starts
    // from whatever the file held before.
    Engine::Debug::LogError("Remote config: cannot replace " + path.string() + ": " + error.Message());
  }
}

}  // namespace

// Text that does not parse gives nullopt, so a stored 0 can be told apart from a value that is not
// a number.
std::optional<std::int64_t> ConfigValue::LongValue() const {
  std::int64_t result = 0;
  if (!System::Int64::TryParse(text_, System::CultureInfo::InvariantCulture(), result)) return std::nullopt;
  return result;
}

// The new defaults replace the old set as a whole and can be looked up at once; only the returned
// task waits for the delay. Keys missing from the new map are gone.
Engine::Task<void> FirebaseRemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
  RemoteState& state = State();
  state.defaults.clear();
  for (const auto& [key, value] : defaults) state.defaults[key] = ToText(value);
  Engine::CompletionSource<void> source;
  // The callback holds a copy of the source that completes the same task as the one returned
  // below.
  CompleteLater(state.defaultsDelay, [source](bool alive) mutable {
    if (alive) source.TrySetResult(); else source.TrySetCanceled();
  });
  return source.GetTask();
}

// The expiration is only recorded; it does not let a call skip the fetch. A fetch that fails or is
// cancelled leaves the previously fetched set in place.
Engine::Task<void> FirebaseRemoteConfig::FetchAsync(System::TimeSpan cacheExpiration) {
  RemoteState& state = State();
  ++state.fetchCount;
  state.lastCacheExpiration = cacheExpiration;
  state.info.LastFetchStatus = LastFetchStatus::Pending;
  Engine::CompletionSource<void> source;
  // The outcome is fixed at the call, so a later SetFetchOutcome does not alter a fetch under way.
  // The server file, in contrast, is read when the delay is over.
  FetchOutcome outcome = state.outcome;
  CompleteLater(state.fetchDelay, [source, outcome](bool alive) mutable {
    RemoteState& s = State();
    if (!alive) {
      s.info.LastFetchStatus = LastFetchStatus::Failure;
      source.TrySetCanceled();
      return;
    }
    if (outcome == FetchOutcome::Canceled) {
      s.info.LastFetchStatus = LastFetchStatus::Failure;
      source.TrySetCanceled();
      return;
    }
    if (outcome == FetchOutcome::Failure) {
      s.info.LastFetchStatus = LastFetchStatus::Failure;
      source.TrySetException(System::InvalidOperationException("The remote configuration service could not be reached."));
      return;
    }
    std::filesystem::path path = DataFile("remote_config.json");
    try {
      // A missing server file counts as a successful fetch of no values, and activating that
      // empties the active set.
      s.fetched = ReadValuesFile(path, nullptr).value_or(Values{});
    } catch (const std::exception& error) {
      std::string reason = "Remote config: " + path.string() + " is damaged (" + error.what() + ")";
      Engine::Debug::LogError(reason);
      s.info.LastFetchStatus = LastFetchStatus::Failure;
      source.TrySetException(System::FormatException(reason));
      return;
    }
    // Status and time are set before the task completes, so code waiting on it finds them updated.
    // FetchTime changes on success only.
    s.info.LastFetchStatus = LastFetchStatus::Success;
    s.info.FetchTime = System::DateTime::UtcNow();
    source.TrySetResult();
  });
  return source.GetTask();
}

Engine::Task<bool> FirebaseRemoteConfig::ActivateAsync() {
  RemoteState& state = State();
  ++state.activateCount;
  Engine::CompletionSource<bool> source;
  // Waits at least one frame, whatever delay is set.
  CompleteLater(std::max(1, state.activateDelay), [source](bool alive) mutable {
    if (!alive) {
      source.TrySetCanceled();
      return;
    }
    RemoteState& s = State();
    // The stored set must be loaded before the comparison. Otherwise the first activation of a run
    // would report a change even when the fetched values equal those saved by the previous run.
    LoadActiveOnce(s);
    // False means that nothing changed: either no fetch has succeeded yet or the fetched set
    // equals the active one.
    if (!s.fetched || (s.active && *s.active == *s.fetched)) {
      source.TrySetResult(false);
      return;
    }
    // The fetched set is kept, so a second activation without a new fetch compares equal and gives
    // false.
    s.active = s.fetched;
    PersistActive(*s.active, s.info.FetchTime);
    source.TrySetResult(true);
  });
  return source.GetTask();
}

// The search goes key by key: an active set without the key still falls through to the defaults.
// The source in the result tells which layer answered.
ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) {
  RemoteState& state = State();
  LoadActiveOnce(state);
  if (state.active) {
    auto it = state.active->find(key);
    if (it != state.active->end()) return ConfigValue(it->second, ValueSource::RemoteValue);
  }
  auto it = state.defaults.find(key);
  if (it != state.defaults.end()) return ConfigValue(it->second, ValueSource::DefaultValue);
  return ConfigValue("", ValueSource::StaticValue);
}

ConfigInfo FirebaseRemoteConfig::Info() { return State().info; }

void RemoteConfigTesting::SetFetchOutcome(FetchOutcome outcome) { State().outcome = outcome; }
void RemoteConfigTesting::SetFetchDelayFrames(int frames) { State().fetchDelay = frames; }
void RemoteConfigTesting::SetActivateDelayFrames(int frames) { State().activateDelay = std::max(1, frames); }
void RemoteConfigTesting::SetDefaultsDelayFrames(int frames) { State().defaultsDelay = frames; }

// Changes the file only. The values reach lookups after a fetch and an activation have both
// completed.
void RemoteConfigTesting::WriteServerValues(const std::map<std::string, std::string>& values) {
  nlohmann::json document = values;
  std::ofstream out(DataFile("remote_config.json"), std::ios::binary | std::ios::trunc);
  out << document.dump(2);
}

std::string RemoteConfigTesting::ServerFilePath() { return DataFile("remote_config.json").string(); }
std::string RemoteConfigTesting::ActiveFilePath() { return DataFile("remote_config_active.json").string(); }
int RemoteConfigTesting::FetchCount() { return State().fetchCount; }
int RemoteConfigTesting::ActivateCount() { return State().activateCount; }
std::optional<System::TimeSpan> RemoteConfigTesting::LastCacheExpiration() { return State().lastCacheExpiration; }

// Clears memory, including counters and delays, but leaves both files. The next lookup reads the
// activated values from disk again, as a new run would.
void RemoteConfigTesting::Restart() { State() = RemoteState{}; }

}  // namespace Sdk
