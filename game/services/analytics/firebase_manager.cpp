// Start-up of the analytics and remote-configuration services and the game's analytics events.
#include "game/services/analytics/firebase_manager.h"

#include <array>
#include <map>

#include "game/data/config_controller.h"
#include "game/data/constant.h"
#include "game/data/data.h"
#include "platform/device/application.h"
#include "platform/log/debug.h"
#include "platform/sdk/remote_config/remote_config.h"
#include "platform/system/format.h"

namespace {

// The six remote keys in table order, with their defaults and the Data accessors that store them.
struct RemoteKey {
  // Used for registering the default as well as for reading the fetched value, so both refer to
  // the same remote entry.
  const char* key;
  int defaultValue;
  // Plain function pointers let one loop store and log each setting without naming it.
  int (*get)();
  void (*set)(int);
  // Format text whose {0} is filled with the result of get.
  const char* logLine;
};

// Built on the first call and shared afterwards. Defaults, storing and logging walk this same
// table, so a new setting needs one more row and a larger array size.
const std::array<RemoteKey, 6>& RemoteKeys() {
  static const std::array<RemoteKey, 6> keys{{
      {"USE_LEVEL_AB_TESTING", Data::DEFAULT_USE_LEVEL_AB_TESTING, &Data::UseLevelABTesting,
       &Data::SetUseLevelABTesting, "<color=Green>Data.UseLevelABTesting: {0}</color>"},
      {"LEVEL_TURN_ON_INTERSTITIAL", Data::DEFAULT_LEVEL_TURN_ON_INTERSTITIAL, &Data::LevelTurnOnInterstitial,
       &Data::SetLevelTurnOnInterstitial, "<color=Green>Data.LevelTurnOnInterstitial: {0}</color>"},
      {"COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL", Data::DEFAULT_COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL,
       &Data::CounterNumbBetweenTwoInterstitial, &Data::SetCounterNumbBetweenTwoInterstitial,
       "<color=Green>Data.CounterNumbBetweenTwoInterstitial: {0}</color>"},
      {"SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL", Data::DEFAULT_SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL,
       &Data::TimeWinBetweenTwoInterstitial, &Data::SetTimeWinBetweenTwoInterstitial,
       "<color=Green>Data.TimeWinBetweenTwoInterstitial: {0}</color>"},
      {"SHOW_INTERSTITIAL_ON_LOSE_GAME", Data::DEFAULT_SHOW_INTERSTITIAL_ON_LOSE_GAME, &Data::UseShowInterstitialOnLoseGame,
       &Data::SetUseShowInterstitialOnLoseGame, "<color=Green>Data.UseShowInterstitialOnLoseGame: {0}</color>"},
      {"SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL", Data::DEFAULT_SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL,
       &Data::TimeLoseBetweenTwoInterstitial, &Data::SetTimeLoseBetweenTwoInterstitial,
       "<color=Green>Data.TimeLoseBetweenTwoInterstitial: {0}</color>"},
  }};
  return keys;
}

// Shared by the start, win and lose events so that they carry the same two parameters.
std::vector<Sdk::Parameter> LevelParameters(int levelIndex, const std::string& levelName) {
  return {Sdk::Parameter(Sdk::FirebaseAnalytics::ParameterLevel, levelIndex), Sdk::Parameter("level_name", levelName)};
}

// The continuation of the fetch: store the active values, or give up on a failed fetch. Either way the start-up
// is done afterwards.
void StoreFetchedValues() {
  // The outcome is read from the service's own status, not from the fetch task. On failure no
  // setter runs, so the values stored earlier stay in force.
  if (Sdk::FirebaseRemoteConfig::Info().LastFetchStatus != Sdk::LastFetchStatus::Success) {
    Engine::Debug::Log("Fetching data did not completed!");
    FirebaseManager::IsInitialized = true;
    return;
  }
  // Activation completes in a later frame: the reads below see the values activated by an earlier run.
  Sdk::FirebaseRemoteConfig::ActivateAsync().ContinueOnMainThread([](const Engine::Task<bool>& activation) {
    // Activation has no part in the start-up's result: this continuation just logs, and a failed
    // activation ends here without a message.
    if (!activation.IsCompletedSuccessfully()) return;
    Engine::Debug::Log(System::String::Format("Remote data loaded and ready (last fetch time {0}).",
                                              Sdk::FirebaseRemoteConfig::Info().FetchTime));
  });
  for (const RemoteKey& entry : RemoteKeys()) {
    Sdk::ConfigValue value = Sdk::FirebaseRemoteConfig::GetValue(entry.key);
    std::optional<std::int64_t> number = value.LongValue();
    // The range is tested before the cast to int: 3000000000 fits 64 bits but exceeds 2147483647,
    // so it is skipped with a warning instead of being narrowed to another number.
    if (!number || *number < INT32_MIN || *number > INT32_MAX) {
      // A value that is no whole number leaves the stored one as it was; the start-up still completes.
      Engine::Debug::LogWarning(System::String::Format("Remote value of {0} is not an integer: \"{1}\"; keeping {2}.",
                                                       entry.key, value.StringValue(), entry.get()));
      continue;
    }
    entry.set(static_cast<int>(*number));
  }
  Engine::Debug::Log("<color=Green>Firebase Remote Config Fetching Values</color>");
  // Reads back through the getters, so a setting whose remote value was rejected is logged with
  // the value it kept.
  for (const RemoteKey& entry : RemoteKeys()) Engine::Debug::Log(System::String::Format(entry.logLine, entry.get()));
  Engine::Debug::Log("<color=Green>Firebase Remote Config Fetching completed!</color>");
  // Set last, so whoever sees the flag after a successful fetch also finds the settings stored.
  FirebaseManager::IsInitialized = true;
}

}  // namespace

// The dependency check comes first because the other services are started from its continuation,
// and just for the Available status.
void FirebaseManager::Initialize() {
  Sdk::FirebaseApp::CheckAndFixDependenciesAsync().ContinueOnMainThread(
      [](const Engine::Task<Sdk::DependencyStatus>& check) {
        // Result is read only from a check that succeeded; a failed or cancelled one counts as
        // UnavailableOther and takes the error branch.
        dependencyStatus = check.IsCompletedSuccessfully() ? check.Result() : Sdk::DependencyStatus::UnavailableOther;
        if (dependencyStatus == Sdk::DependencyStatus::Available) {
          // This runs up to its first wait before returning, so analytics collection is switched
          // on before the login event below is logged.
          InitializeFirebase().Forget();
          // Goes straight to the SDK, so the isMobile test in LogEvent does not apply to it.
          Sdk::FirebaseAnalytics::LogEvent(Sdk::FirebaseAnalytics::EventLogin);
        } else {
          // No fetch follows on this path and IsInitialized stays false; the loading scene then
          // goes on through its time limit.
          Engine::Debug::LogError("Could not resolve all Firebase dependencies: " +
                                  Sdk::DependencyStatusName(dependencyStatus));
        }
      });
}

Engine::Task<void> FirebaseManager::InitializeFirebase() {
  Sdk::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
  std::map<std::string, Sdk::DefaultValue> defaults;
  // Widened to 64 bits, the width in which StoreFetchedValues reads the numbers back.
  for (const RemoteKey& entry : RemoteKeys()) defaults[entry.key] = static_cast<std::int64_t>(entry.defaultValue);
  Engine::Task<void> setDefaults = Sdk::FirebaseRemoteConfig::SetDefaultsAsync(defaults);
  // Waiting on the completed task resumes through the main queue, so the ready line comes on the main thread.
  try {
    co_await setDefaults;
  } catch (...) {
    // A failed registration still leads to the fetch, as the defaults then read as empty.
  }
  Engine::Debug::Log("RemoteConfig configured and ready!");
  // Waits until the fetched values have been handled, not merely until the fetch has ended.
  co_await FetchDataAsync();
}

Engine::Task<void> FirebaseManager::FetchDataAsync() {
  Engine::Debug::Log("Fetching data...");
  // A zero cache age asks for fresh values instead of accepting ones fetched earlier.
  Engine::Task<void> fetch = Sdk::FirebaseRemoteConfig::FetchAsync(System::TimeSpan::Zero());
  // These branches look at the task right after the request. One still pending matches none of
  // them and logs nothing here; the real outcome is handled in the continuation.
  if (fetch.IsCanceled()) {
    Engine::Debug::Log("Fetch canceled.");
  } else if (fetch.IsFaulted()) {
    Engine::Debug::Log("Fetch encountered an error.");
  } else if (fetch.IsCompleted()) {
    Engine::Debug::Log("Fetch completed successfully!");
  }
  // Gives the caller a task that ends after StoreFetchedValues has run, which is later than the
  // end of the fetch itself.
  Engine::CompletionSource<void> continuation;
  // The source is captured by value because this function can return before the continuation runs;
  // mutable lets the lambda complete its own copy.
  fetch.ContinueOnMainThread([continuation](const Engine::Task<void>&) mutable {
    try {
      StoreFetchedValues();
    } catch (const std::exception& error) {
      // The loading scene waits for IsInitialized: an unexpected failure must not leave it waiting for ever.
      Engine::Debug::LogException(error);
      FirebaseManager::IsInitialized = true;
    }
    // Reached after a normal run and after a caught exception alike, so InitializeFirebase is not
    // left waiting.
    continuation.TrySetResult();
  });
  return continuation.GetTask();
}

void FirebaseManager::OnStartLevel(int levelIndex, const std::string& levelName) {
  LogEvent("OnStartLevel", LevelParameters(levelIndex, levelName));
}

void FirebaseManager::OnWinGame(int levelIndex, const std::string& levelName) {
  LogEvent("OnWinGame", LevelParameters(levelIndex, levelName));
}

void FirebaseManager::OnLoseGame(int levelIndex, const std::string& levelName) {
  LogEvent("OnLoseGame", LevelParameters(levelIndex, levelName));
}

// Reports the level number together with the looped level it maps to. With StartLoopLevel 5 and
// MaxLevel 20, level 23 gives 5 + 22 % 20 = 7, sent as "level-23_clone-level-7".
void FirebaseManager::OnReplayGame(int levelIndex) {
  // Without a published configuration both numbers are 0, and the clone number is then 0 as well.
  int startLoop = ConfigController::Game ? ConfigController::Game->StartLoopLevel : 0;
  int maxLevel = ConfigController::Game ? ConfigController::Game->MaxLevel : 0;
  // A zero level count would divide by zero: the clone number then falls back to the loop start.
  int clone = maxLevel != 0 ? startLoop + (levelIndex - 1) % maxLevel : startLoop;
  LogEvent("OnReplayGame",
           {Sdk::Parameter("replay_game", System::String::Format("level-{0}_clone-level-{1}", levelIndex, clone))});
}

// The button and ad events carry no parameters and use the name-only overload. Their names are the
// keys under which analytics groups them, so renaming one starts a separate event.
void FirebaseManager::OnClickButtonDailyReward() { LogEvent("OnClickButtonDailyReward"); }
void FirebaseManager::OnClickButtonSetting() { LogEvent("OnClickButtonSetting"); }
void FirebaseManager::OnClickButtonShop() { LogEvent("OnClickButtonShop"); }
void FirebaseManager::OnClickButtonStart() { LogEvent("OnClickButtonStart"); }
void FirebaseManager::OnClickButtonSpinReward() { LogEvent("OnClickButtonSpinReward"); }
void FirebaseManager::OnClickButtonReplay() { LogEvent("OnClickButtonReplay"); }
void FirebaseManager::OnClickButtonSkipLevel() { LogEvent("OnClickButtonSkipLevel"); }
void FirebaseManager::OnRequestInterstitial() { LogEvent("OnRequestInterstitial"); }
void FirebaseManager::OnShowInterstitial() { LogEvent("OnShowInterstitial"); }
void FirebaseManager::OnRequestReward() { LogEvent("OnRequestReward"); }
void FirebaseManager::OnShowReward() { LogEvent("OnShowReward"); }
void FirebaseManager::OnShowBanner() { LogEvent("OnShowBanner"); }

void FirebaseManager::LogEvent(const std::string& name, const std::vector<Sdk::Parameter>& parameters) {
  // Other platforms return before the SDK is touched, so runs on a desktop send no game events
  // through here.
  if (!isMobile()) return;
  try {
    Sdk::FirebaseAnalytics::LogEvent(name, parameters);
  } catch (const std::exception& error) {
    Engine::Debug::LogError(std::string("Event log error: ") + error.what());
  }
}

void FirebaseManager::LogEvent(const std::string& name) {
  if (!isMobile()) return;
  try {
    Sdk::FirebaseAnalytics::LogEvent(name);
  } catch (const std::exception& error) {
    Engine::Debug::LogError(std::string("Event log error: ") + error.what());
  }
}

// Asks for the platform at run time on each call, so the answer is not fixed by the build or
// cached.
bool FirebaseManager::isMobile() {
  Engine::RuntimePlatform platform = Engine::Application::platform();
  return platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::IPhonePlayer;
}

void FirebaseManager::ResetForTests() {
  dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
  IsInitialized = false;
}
