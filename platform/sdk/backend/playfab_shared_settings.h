// The client library's own settings asset ("PlayFabSharedSettings" among the resources): the title id the
// logins send and the web-request mechanism.
#pragma once

#include <string>

#include "platform/assets/field_codec.h"
#include "platform/assets/field_table.h"
#include "platform/assets/scriptable_object.h"
#include "platform/sdk/backend/playfab_models.h"

namespace Sdk {

// Field tables of the library's types that settings assets hold.
ZELVANE_ENUM(WebRequestType, {"Default", WebRequestType::Default}, {"HttpWebRequest", WebRequestType::HttpWebRequest},
             {"CustomHttp", WebRequestType::CustomHttp})

inline void DescribeFields(Engine::FieldTable<PlayerProfileViewConstraints>& f) {
  f.Add("ShowDisplayName", &PlayerProfileViewConstraints::ShowDisplayName)
      .Add("ShowLocations", &PlayerProfileViewConstraints::ShowLocations)
      .Add("ShowLinkedAccounts", &PlayerProfileViewConstraints::ShowLinkedAccounts);
}

inline void DescribeFields(Engine::FieldTable<GetPlayerCombinedInfoRequestParams>& f) {
  f.Add("GetPlayerProfile", &GetPlayerCombinedInfoRequestParams::GetPlayerProfile)
      .Add("GetUserData", &GetPlayerCombinedInfoRequestParams::GetUserData)
      .Add("UserDataKeys", &GetPlayerCombinedInfoRequestParams::UserDataKeys)
      .Add(
          "ProfileConstraints",
          [](const GetPlayerCombinedInfoRequestParams& p) { return p.ProfileConstraints.value_or(PlayerProfileViewConstraints{}); },
          [](GetPlayerCombinedInfoRequestParams& p, PlayerProfileViewConstraints value) { p.ProfileConstraints = value; });
}

class PlayFabSharedSettings : public Engine::ScriptableObject {
public:
  static constexpr const char* ResourceName = "PlayFabSharedSettings";

  std::string TitleId;
  WebRequestType RequestType = WebRequestType::Default;

  // The asset among the resources, or null when there is none.
  static PlayFabSharedSettings* Load();
};

// Registers the asset type (game set-up calls it through the backend layer's registration).
void RegisterPlayFabSettingsAsset();

}  // namespace Sdk
