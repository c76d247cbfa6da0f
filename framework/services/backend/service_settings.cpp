// The backend settings asset: loading with a blank fallback, the login's user-data key, and the player record
// built for storing.
#include "framework/services/backend/service_settings.h"

#include <algorithm>

#include "framework/services/backend/login_result_model.h"
#include "platform/assets/resources.h"
#include "platform/assets/runtime_initialize.h"
#include "platform/log/debug.h"

namespace Zelvane::GameService {
namespace {

// The settings asset of type T under `resourceName`, loaded once into `cached`; a blank one (with a warning that
// names `label`) when the resources have none.
template <class T>
T* LoadOrBlank(Engine::Ref<T>& cached, const char* resourceName, const char* label) {
  // The blank asset is cached like a loaded one, so the resource lookup and the warning happen
  // once per asset, and later calls return the same object.
  if (cached) return cached.Get();
  T* loaded = Engine::Resources::Load<T>(resourceName);
  if (loaded == nullptr) {
    loaded = Engine::ScriptableObject::CreateInstance<T>();
    Engine::Debug::LogWarning(std::string(label) +
                              " not found! Please go to menu Tools > Zelvane > Playfab to setup and build again!");
  }
  cached = Engine::Ref<T>(loaded);
  return loaded;
}

}  // namespace

ZELVANE_SETTINGS_ASSET(ServiceSettings) {
  // The optional infoRequestParams is shown to the asset format as a plain value: an empty one is
  // written as a default-made block, and reading a block always leaves the optional filled. An
  // asset whose data lacks it keeps it empty, which OnEnable accepts.
  fields.Add("titleId", &ServiceSettings::titleId)
      .Add("requestType", &ServiceSettings::requestType)
      .Add("useCustomIdAsDefault", &ServiceSettings::useCustomIdAsDefault)
      .Add("enableClientApi", &ServiceSettings::enableClientApi)
      .Add("enableEntityApi", &ServiceSettings::enableEntityApi)
      .Add("enableRequestTimesApi", &ServiceSettings::enableRequestTimesApi)
      .Add(
          "infoRequestParams",
          [](const ServiceSettings& s) { return s.infoRequestParams.value_or(Sdk::GetPlayerCombinedInfoRequestParams{}); },
          [](ServiceSettings& s, Sdk::GetPlayerCombinedInfoRequestParams value) { s.infoRequestParams = std::move(value); });
}

void ServiceSettings::OnEnable() {
  // Every login then returns the player's own public record among the user data it asks for.
  if (!infoRequestParams) return;
  std::vector<std::string>& keys = infoRequestParams->UserDataKeys;
  // The search keeps the key from being added twice when the hook runs again or the asset already
  // lists it.
  if (std::find(keys.begin(), keys.end(), INTERNAL_CONFIG_KEY) == keys.end()) keys.emplace_back(INTERNAL_CONFIG_KEY);
}

ServiceSettings* ServiceSettings::Instance() {
  // Each accessor owns its own static reference, so the two settings assets are cached
  // independently.
  static Engine::Ref<ServiceSettings> cached;
  return LoadOrBlank(cached, ResourceName, "ServiceSettings");
}

Sdk::PlayFabSharedSettings* ServiceSettings::SharedSettings() {
  static Engine::Ref<Sdk::PlayFabSharedSettings> cached;
  return LoadOrBlank(cached, Sdk::PlayFabSharedSettings::ResourceName, "PlayFabSharedSettings");
}

// The reference points into the cached asset, not to a copy. Like the getters below, it goes
// through Instance(), so whichever is called first loads the asset.
const std::string& ServiceSettings::TitleId() { return Instance()->titleId; }
Sdk::WebRequestType ServiceSettings::RequestType() { return Instance()->requestType; }
bool ServiceSettings::UseCustomIdAsDefault() { return Instance()->useCustomIdAsDefault; }
bool ServiceSettings::EnableClientApi() { return Instance()->enableClientApi; }
bool ServiceSettings::EnableEntityApi() { return Instance()->enableEntityApi; }
bool ServiceSettings::EnableRequestTimesApi() { return Instance()->enableRequestTimesApi; }

// Returns a copy, so a login can adjust its parameters without changing the shared asset.
std::optional<Sdk::GetPlayerCombinedInfoRequestParams> ServiceSettings::InfoRequestParams() {
  ServiceSettings* settings = Instance();
  return settings != nullptr ? settings->infoRequestParams : std::nullopt;
}

// Gives null until Get has built the record for the first time; callers must check.
InternalConfig* ServiceSettings::GetInternalConfig() {
  ServiceSettings* settings = Instance();
  return settings->_internalConfig ? &*settings->_internalConfig : nullptr;
}

void ServiceSettings::Register(std::function<std::string()> funcField1, std::function<std::string()> funcField2,
                               std::function<std::string()> funcField3, std::function<std::string()> funcField4,
                               std::function<std::string()> funcField5) {
  ServiceSettings* settings = Instance();
  // An empty argument leaves the earlier provider in place, so passing only funcField3 replaces
  // the third and keeps the other four. The functions are stored here and run later, on each Get,
  // so whatever they capture must live as long as they stay registered.
  if (funcField1) settings->_funcField1 = std::move(funcField1);
  if (funcField2) settings->_funcField2 = std::move(funcField2);
  if (funcField3) settings->_funcField3 = std::move(funcField3);
  if (funcField4) settings->_funcField4 = std::move(funcField4);
  if (funcField5) settings->_funcField5 = std::move(funcField5);
}

// Refreshes the one record held by the settings and returns it by reference. Each call overwrites
// the same object, so a reference from an earlier call, or a pointer from GetInternalConfig, shows
// the new values; copy the record to keep a snapshot.
InternalConfig& ServiceSettings::Get(const std::string& countryCode) {
  ServiceSettings* settings = Instance();
  if (!settings->_internalConfig) settings->_internalConfig.emplace();
  InternalConfig& config = *settings->_internalConfig;
  config.countryCode = countryCode;
  // A field with no provider becomes empty, which ToPlayFabJson writes as null. The return type is
  // spelled out because the two returns have different types and could not be deduced.
  auto provide = [](const std::function<std::string()>& provider) -> std::optional<std::string> {
    if (provider) return provider();
    return std::nullopt;
  };
  // The providers run on every call, in field order, so the record carries their current values
  // and not those from registration.
  config.field1 = provide(settings->_funcField1);
  config.field2 = provide(settings->_funcField2);
  config.field3 = provide(settings->_funcField3);
  config.field4 = provide(settings->_funcField4);
  config.field5 = provide(settings->_funcField5);
  return config;
}

// Registers the two assets that Instance() and SharedSettings() load, plus the load-time hook.
// That hook clears playerId alone: the display name, country and Facebook flag in LoginResultModel
// keep their values until the next Init.
void RegisterBackendTypes() {
  ZELVANE_USE_SETTINGS_ASSET(ServiceSettings);
  Sdk::RegisterPlayFabSettingsAsset();
  // Registering again is harmless: the hook only forgets the player id.
  Engine::RuntimeInitialize::Register(Engine::RuntimeInitializeLoadType::BeforeSceneLoad, &LoginResultModel::Setup);
}

}  // namespace Zelvane::GameService
