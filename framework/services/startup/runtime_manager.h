// Zelvane::RuntimeManager: brings the framework up once per run, right after the first scene has loaded: the
// hidden lifecycle object, the per-run error log, the save file, the ad facade (when the ad settings ask for it)
// and the first-run time, then announces that the framework is ready. Main thread only.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/system/datetime.h"
#include "platform/system/event.h"

namespace Zelvane {

class RuntimeManager {
public:
  RuntimeManager() = delete;

  // Stands for a first-run time never recorded.
  static inline const System::DateTime UnixEpoch = System::DateTime::UnixEpoch();
  static constexpr const char* APP_INSTALLATION_TIMESTAMP_PPKEY = "APP_INSTALLATION_TIMESTAMP";

  // Raised once, near the end of Init (before IsInitialized() turns true).
  static inline System::Event<> OnInitialized;

  // Registers AutoInitialize to run after the first scene has loaded (Engine::StartFirstScene). Call once,
  // before the first scene starts.
  static void RegisterLoadHooks();
  // The load-time hook: calls Init.
  static void AutoInitialize();
  // The start-up sequence; does nothing once it has run, or while the application is not playing.
  static void Init();
  static bool IsInitialized();
  // The stored first-run time, UnixEpoch when none is stored.
  static System::DateTime GetAppInstallationTimestamp();
  // Adds the ad facade to the object.
  static void AdConfigure(Engine::GameObject* object);
  // Turns the engine's log on or off.
  static void EnableConsoleLog(bool enable);

  // Back to a fresh process: not initialised, no OnInitialized handlers (tests; the engine reset drops objects).
  static void ResetForTests();
};

}  // namespace Zelvane
