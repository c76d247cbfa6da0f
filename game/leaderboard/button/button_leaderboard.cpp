// The leaderboard button: connectivity check, silent login, and the choice between the name and ranking popups.
#include "game/leaderboard/button/button_leaderboard.h"

#include <utility>

#include "framework/helpers/c.h"
#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/internal_config.h"
#include "framework/services/backend/login_result_model.h"
#include "framework/services/backend/service_settings.h"
#include "game/leaderboard/button/silent_login.h"
#include "game/leaderboard/messages/registry_popup.h"
#include "game/popups/popup_controller.h"
#include "platform/sdk/backend/playfab_json.h"
#include "platform/system/format.h"

using Zelvane::GameService::AuthService;
using Zelvane::GameService::EAuthType;
using Zelvane::GameService::InternalConfig;
using Zelvane::GameService::LoginResultModel;
using Zelvane::GameService::ServiceSettings;

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* target = object.Get()) target->SetActive(shown);
}

template <class P>
Engine::Ref<P> FindBelowRegistry() {
  return Engine::Ref<P>(FindRegistryPopup<P>());
}

}  // namespace

void ButtonLeaderboard::Setup() {
  popupLeaderboard = FindBelowRegistry<PopupLeaderboard>();
  popupEnterName = FindBelowRegistry<PopupEnterName>();
  popupNoInternet = FindBelowRegistry<PopupNoInternet>();
  popupNotification = FindBelowRegistry<PopupNotification>();
}

void ButtonLeaderboard::Awake() { _button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>()); }

void ButtonLeaderboard::Start() { Setup(); }

void ButtonLeaderboard::OnEnable() {
  if (Engine::UI::Button* button = _button.Get()) button->onClick().AddListener({this, &ButtonLeaderboard::OnButtonClicked});
  AuthService::Instance()->infoRequestParams = ServiceSettings::InfoRequestParams();
  AuthService::OnLoginSuccess.Add({this, &ButtonLeaderboard::AuthServiceOnLoginSuccess});
  AuthService::OnLoginError.Add({this, &ButtonLeaderboard::AuthServiceOnError});
}

void ButtonLeaderboard::Unsubscribe() {
  if (Engine::UI::Button* button = _button.Get()) {
    button->onClick().RemoveListener({this, &ButtonLeaderboard::OnButtonClicked});
  }
  AuthService::OnLoginSuccess.Remove({this, &ButtonLeaderboard::AuthServiceOnLoginSuccess});
  AuthService::OnLoginError.Remove({this, &ButtonLeaderboard::AuthServiceOnError});
}

// The backend's events are process-wide: a button destroyed without being disabled first must not stay on them.
void ButtonLeaderboard::OnDestroy() { Unsubscribe(); }

void ButtonLeaderboard::OnDisable() {
  Unsubscribe();
  // The answer that would hide the waiting overlay is no longer heard: it must not stay up for good.
  SetShown(block, false);
}

void ButtonLeaderboard::OnButtonClicked() {
  if (Engine::UI::Button* button = _button.Get()) button->SetInteractable(false);
  Engine::Ref<ButtonLeaderboard> self(this);
  Zelvane::C::CheckConnection([self](Zelvane::ENetworkStatus status) {
    ButtonLeaderboard* owner = self.Get();
    if (owner == nullptr) return;
    if (Engine::UI::Button* button = owner->_button.Get()) button->SetInteractable(true);
    if (status != Zelvane::ENetworkStatus::Connected) {
      if (PopupNoInternet* popup = owner->popupNoInternet.Get()) popup->Show();
      return;
    }
    SetShown(owner->block, true);
    owner->_accountCreated = false;
    AuthService::Instance()->Authenticate(EAuthType::Silent);
  });
}

void ButtonLeaderboard::ShowLoginFailed(const std::string& codeName) {
  PopupNotification* popup = popupNotification.Get();
  if (popup == nullptr) return;
  popup->Show();
  popup->Message(System::String::Format(kLoginFailed, codeName));
}

// Login answers are the backend's process-wide events: the button reacts to every one, whoever asked for it.
void ButtonLeaderboard::AuthServiceOnError(const Sdk::PlayFabError& error) {
  SetShown(block, false);
  ShowLoginFailed(Sdk::PlayFabErrorName(error.Error));
}

void ButtonLeaderboard::AuthServiceOnLoginSuccess(const Sdk::LoginResult& result) {
  const auto& payload = result.InfoResultPayload;
  const bool hasProfile = payload && payload->PlayerProfile;
  if (!hasProfile && result.NewlyCreated) {
    // The account was just made; a second login answers for the existing account with its profile. That answer
    // still counts as a new account: its player has not chosen a name yet.
    _accountCreated = true;
    AuthService::Instance()->Authenticate(EAuthType::Silent);
    return;
  }
  const bool isNew = result.NewlyCreated || std::exchange(_accountCreated, false);
  SetShown(block, false);
  if (!hasProfile) {
    // Nothing to record the player from: treated as a failed login, so the button can be used again.
    ShowLoginFailed(Sdk::PlayFabErrorName(Sdk::PlayFabErrorCode::Unknown));
    return;
  }
  const Sdk::PlayerProfileModel& profile = *payload->PlayerProfile;
  std::string country = LastLocationCountry(profile);

  const bool setupDone = !isNew && AuthService::IsCompleteSetupName();
  if (setupDone && payload->UserData) {
    for (const auto& [key, record] : *payload->UserData) {
      if (key != ServiceSettings::INTERNAL_CONFIG_KEY) continue;
      if (std::optional<InternalConfig> config = Sdk::PlayFabJson::DeserializeObject<InternalConfig>(record.Value)) {
        if (config->countryCode) country = *config->countryCode;
      }
    }
  }
  LoginResultModel::Init(profile.PlayerId, profile.DisplayName, country, HasFacebookLink(profile));

  if (!setupDone) {
    PopupEnterName* enterName = popupEnterName.Get();
    if (enterName == nullptr) return;
    enterName->Show();
    Engine::Ref<PopupEnterName> nameRef = popupEnterName;
    Engine::Ref<PopupLeaderboard> boardRef = popupLeaderboard;
    enterName->Init(nameTable, valueExpression, [nameRef, boardRef] {
      if (PopupEnterName* popup = nameRef.Get()) popup->Hide();
      if (PopupLeaderboard* popup = boardRef.Get()) popup->Show();
    });
    return;
  }
  if (PopupLeaderboard* board = popupLeaderboard.Get()) board->Show();
}
