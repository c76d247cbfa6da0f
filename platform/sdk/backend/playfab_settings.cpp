// The client library's configuration: the title id from its settings asset unless set in code.
#include "platform/sdk/backend/playfab_client.h"
#include "platform/sdk/backend/playfab_internal.h"
#include "platform/sdk/backend/playfab_shared_settings.h"

#include "platform/assets/resources.h"

namespace Sdk {

// Resolves the title id and the web-request mechanism in two steps: a value set in code, held in
// the shared client state, wins, and otherwise the settings asset supplies it. With neither
// present, callers get an empty title id or WebRequestType::Default. The loaded asset is held in a
// function static, apart from the client state, so clearing the overrides does not drop it.
ZELVANE_SETTINGS_ASSET(PlayFabSharedSettings) {
  fields.Add("TitleId", &PlayFabSharedSettings::TitleId).Add("RequestType", &PlayFabSharedSettings::RequestType);
}

void RegisterPlayFabSettingsAsset() { ZELVANE_USE_SETTINGS_ASSET(PlayFabSharedSettings); }

PlayFabSharedSettings* PlayFabSharedSettings::Load() {
  return Engine::Resources::Load<PlayFabSharedSettings>(ResourceName);
}

namespace {
PlayFabSharedSettings* Shared() {
  static Engine::Ref<PlayFabSharedSettings> cached;
  if (!cached) {
    // Only a successful load is cached; while the asset is absent, each call tries the load again.
    if (PlayFabSharedSettings* loaded = PlayFabSharedSettings::Load()) cached = Engine::Ref<PlayFabSharedSettings>(loaded);
  }
  return cached.Get();
}
}  // namespace

std::string PlayFabSettings::TitleId() {
  Detail::ClientState& state = Detail::Client();
  if (state.titleId) return *state.titleId;
  PlayFabSharedSettings* shared = Shared();
  return shared != nullptr ? shared->TitleId : std::string();
}

void PlayFabSettings::SetTitleId(const std::string& titleId) { Detail::Client().titleId = titleId; }

WebRequestType PlayFabSettings::RequestType() {
  Detail::ClientState& state = Detail::Client();
  if (state.requestType) return *state.requestType;
  PlayFabSharedSettings* shared = Shared();
  return shared != nullptr ? shared->RequestType : WebRequestType::Default;
}

void PlayFabSettings::SetRequestType(WebRequestType type) { Detail::Client().requestType = type; }

}  // namespace Sdk
