// ServiceSettings: the backend layer's settings asset ("GameServiceSettings" among the resources): which login
// the silent login uses, which player facts a login fetches, the title id, and the providers of the free fields
// of the player's public record. The device-side settings hold no secret key.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/services/backend/internal_config.h"
#include "platform/assets/scriptable_object.h"
#include "platform/engine/ref.h"
#include "platform/sdk/backend/playfab_models.h"
#include "platform/sdk/backend/playfab_shared_settings.h"

namespace Zelvane::GameService {

class ServiceSettings : public Engine::ScriptableObject {
public:
  static inline int delayFetchRank = 180;  // least seconds between two fetches of the same leaderboard
  static constexpr const char* INTERNAL_CONFIG_KEY = "__internal_config";
  static constexpr const char* ResourceName = "GameServiceSettings";

  std::string titleId;
  Sdk::WebRequestType requestType = Sdk::WebRequestType::Default;
  bool useCustomIdAsDefault = true;
  bool enableClientApi = true;
  bool enableEntityApi = true;
  bool enableRequestTimesApi = false;
  std::optional<Sdk::GetPlayerCombinedInfoRequestParams> infoRequestParams;

  // Adds "__internal_config" to the login's user-data keys once.
  void OnEnable() override;

  // The asset: loaded once, or a blank one (with a warning) when there is none.
  static ServiceSettings* Instance();
  static Sdk::PlayFabSharedSettings* SharedSettings();
  static const std::string& TitleId();
  static Sdk::WebRequestType RequestType();
  static bool UseCustomIdAsDefault();
  static bool EnableClientApi();
  static bool EnableEntityApi();
  static bool EnableRequestTimesApi();
  static std::optional<Sdk::GetPlayerCombinedInfoRequestParams> InfoRequestParams();
  // The record Get fills, or null before the first Get.
  static InternalConfig* GetInternalConfig();

  // Each provider given replaces the stored one; an empty one leaves it.
  static void Register(std::function<std::string()> funcField1 = {}, std::function<std::string()> funcField2 = {},
                       std::function<std::string()> funcField3 = {}, std::function<std::string()> funcField4 = {},
                       std::function<std::string()> funcField5 = {});
  // The record to store for the player: the one shared record, with this country and the providers' fields
  // (none without a provider). Every call changes and returns the same object.
  static InternalConfig& Get(const std::string& countryCode);

private:
  std::optional<InternalConfig> _internalConfig;
  std::function<std::string()> _funcField1, _funcField2, _funcField3, _funcField4, _funcField5;
};

// Registers the settings-asset types of the backend layer (game set-up calls it once).
void RegisterBackendTypes();

}  // namespace Zelvane::GameService
