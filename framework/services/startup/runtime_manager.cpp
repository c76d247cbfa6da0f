// The start-up sequence, in the order the rest of the framework relies on.
#include "framework/services/startup/runtime_manager.h"

#include <exception>

#include "framework/foundation/runtime/device_log_tracking.h"
#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/foundation/storage/data.h"
#include "framework/foundation/storage/storage.h"
#include "framework/services/ads/ad_settings.h"
#include "framework/services/ads/advertising.h"
#include "platform/assets/runtime_initialize.h"
#include "platform/device/application.h"
#include "platform/engine/object.h"
#include "platform/log/debug.h"

namespace Zelvane {
namespace {

// Runs the start-up steps one after another and records their completion in a single process-wide
// flag. The engine's load hook enters through AutoInitialize, which leads to Init. One hidden
// object carries both the lifecycle component and, when enabled, the ad facade.
bool isInitialized = false;

// The stored first-run time; a stored text that is no binary date counts as none, so that it is written anew
// instead of failing every start-up from then on.
System::DateTime ReadInstallationTime() {
  try {
    return Storage::GetTime(RuntimeManager::APP_INSTALLATION_TIMESTAMP_PPKEY, RuntimeManager::UnixEpoch);
  } catch (const std::exception& error) {
    Engine::Debug::LogWarning(std::string("The stored first-run time could not be read (") + error.what() +
                              "); it is recorded again.");
    return RuntimeManager::UnixEpoch;
  }
}

}  // namespace

void RuntimeManager::RegisterLoadHooks() {
  Engine::RuntimeInitialize::Register(Engine::RuntimeInitializeLoadType::AfterSceneLoad, &RuntimeManager::AutoInitialize);
}

void RuntimeManager::AutoInitialize() { Init(); }

void RuntimeManager::Init() {
  // Returning while the application is not playing leaves the flag unset, so a later call can
  // still do the work.
  if (isInitialized || !Engine::Application::isPlaying()) return;

  Engine::GameObject* helperObject = Engine::GameObject::Create("RuntimeHelper");
  helperObject->SetHideFlags(Engine::HideFlags::HideInHierarchy);
  helperObject->AddComponent<RuntimeHelper>();
  // Keeps the object, and the components on it, alive when another scene replaces the first.
  Engine::Object::DontDestroyOnLoad(helperObject);

  DeviceLogTracking::Init();
  Data::Init();

  Monetization::RegisterAdSettings();
  if (Monetization::AdSettings::RuntimeAutoInitialize()) AdConfigure(helperObject);

  // UnixEpoch means either nothing stored or an unreadable text; any other time is kept, so later
  // runs do not overwrite the first one.
  if (ReadInstallationTime().Ticks() == UnixEpoch.Ticks())
    Storage::SetTime(APP_INSTALLATION_TIMESTAMP_PPKEY, System::DateTime::Now());

  // The flag is still false while the handlers run, so a handler must not call Init: the sequence
  // would start again.
  OnInitialized.Invoke();
  isInitialized = true;
  Engine::Debug::Log("RuntimeManager has been initialized.");
}

bool RuntimeManager::IsInitialized() { return isInitialized; }

System::DateTime RuntimeManager::GetAppInstallationTimestamp() {
  // Unlike ReadInstallationTime this catches nothing, so an unreadable stored text raises to the
  // caller if Init has not replaced it.
  return Storage::GetTime(APP_INSTALLATION_TIMESTAMP_PPKEY, UnixEpoch);
}

void RuntimeManager::AdConfigure(Engine::GameObject* object) { object->AddComponent<Monetization::Advertising>(); }

void RuntimeManager::EnableConsoleLog(bool enable) { Engine::Debug::SetLogEnabled(enable); }

void RuntimeManager::ResetForTests() {
  isInitialized = false;
  OnInitialized.Clear();
}

}  // namespace Zelvane
