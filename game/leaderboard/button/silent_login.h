// PlayfabSilentLogin logs the player in silently when its scene starts and raises onLoginSuccess with the answer;
// SilentLogin, beside it, records the logged-in player from that answer. Neither opens a popup.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sdk/backend/playfab_models.h"
#include "platform/ui/ui_event.h"

class PlayfabSilentLogin : public Engine::MonoBehaviour {
public:
  Engine::UI::UIEvent<const Sdk::LoginResult&> onLoginSuccess;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void OnLoginSuccess(const Sdk::LoginResult& result);
};

class SilentLogin : public Engine::MonoBehaviour {
public:
  Engine::Ref<PlayfabSilentLogin> _playfabSilentLogin;

  void Awake() override;
  void OnLoginSuccess(const Sdk::LoginResult& result);
};

// The logged-in player's facts as the leaderboard records them: the country of the last location ("" without
// one) and whether a Facebook account is linked.
std::string LastLocationCountry(const Sdk::PlayerProfileModel& profile);
bool HasFacebookLink(const Sdk::PlayerProfileModel& profile);
