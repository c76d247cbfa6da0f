// ButtonLeaderboard: on the game's leaderboard button. A click checks the connection, logs the player in to the
// backend silently, records the player and opens the name popup (first visit) or the ranking popup.
#pragma once

#include <functional>
#include <string>

#include "game/leaderboard/messages/popup_no_internet.h"
#include "game/leaderboard/messages/popup_notification.h"
#include "game/leaderboard/ranking/popup_enter_name.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/sdk/backend/playfab_models.h"
#include "platform/ui/button.h"

class ButtonLeaderboard : public Engine::MonoBehaviour {
public:
  static constexpr const char* kLoginFailed = "Login failed.\nError code: {0}\nPlease try again later!";

  Engine::Ref<PopupLeaderboard> popupLeaderboard;
  Engine::Ref<PopupEnterName> popupEnterName;
  Engine::Ref<PopupNoInternet> popupNoInternet;
  Engine::Ref<PopupNotification> popupNotification;
  Engine::Ref<Engine::GameObject> block;
  std::string nameTable;
  std::function<int()> valueExpression;  // score provider for the name popup; nothing sets it

  Engine::GameObject* Block() const { return block.Get(); }
  void SetBlock(Engine::GameObject* value) { block = Engine::Ref<Engine::GameObject>(value); }
  // Finds the four popups below the popup registry's object (inactive ones included).
  void Setup();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnButtonClicked();
  void AuthServiceOnLoginSuccess(const Sdk::LoginResult& result);
  void AuthServiceOnError(const Sdk::PlayFabError& error);

private:
  void ShowLoginFailed(const std::string& codeName);
  void Unsubscribe();

  Engine::Ref<Engine::UI::Button> _button;
  bool _accountCreated = false;  // the answer before the next one made the account
};
