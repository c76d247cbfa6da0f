// The game's analytics and remote-configuration layer: the start-up that overrides six stored tuning values
// with remotely configured ones, and one operation per analytics event, each event named after its operation.
// Main thread only; the start-up's continuations come back on the main thread through runtime tasks.
#pragma once

#include <string>
#include <vector>

#include "platform/async/task.h"
#include "platform/sdk/analytics/analytics.h"

class FirebaseManager {
public:
  FirebaseManager() = delete;

  static inline Sdk::DependencyStatus dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
  // True once the remote-configuration start-up is done (after the values were stored, or after a failed fetch).
  static inline bool IsInitialized = false;

  // Starts the services; returns at once, the rest follows on the main thread in later frames.
  static void Initialize();
  // Collection on, defaults, fetch: runs synchronously up to its first wait.
  static Engine::Task<void> InitializeFirebase();
  // Requests the fetch; the returned task is that of the fetch's continuation.
  static Engine::Task<void> FetchDataAsync();

  static void OnStartLevel(int levelIndex, const std::string& levelName);
  static void OnWinGame(int levelIndex, const std::string& levelName);
  static void OnLoseGame(int levelIndex, const std::string& levelName);
  static void OnReplayGame(int levelIndex);
  static void OnClickButtonDailyReward();
  static void OnClickButtonSetting();
  static void OnClickButtonShop();
  static void OnClickButtonStart();
  static void OnClickButtonSpinReward();
  static void OnClickButtonReplay();
  static void OnClickButtonSkipLevel();
  static void OnRequestInterstitial();
  static void OnShowInterstitial();
  static void OnRequestReward();
  static void OnShowReward();
  static void OnShowBanner();

  // Sends one event when isMobile(); an SDK failure is logged as "Event log error: <text>" and swallowed.
  static void LogEvent(const std::string& name, const std::vector<Sdk::Parameter>& parameters);
  static void LogEvent(const std::string& name);
  // True on Android and iPhone (Engine::Application::platform()).
  static bool isMobile();

  // Back to the state of a fresh process (tests).
  static void ResetForTests();
};
