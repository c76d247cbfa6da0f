// The in-game HUD and its buttons.
#include "game/popups/screens/popup_in_game.h"

#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/popups/button_custom.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"
#include "framework/services/ads/advertising.h"
#include "platform/system/format.h"

namespace {

// Both developer buttons pass this delay along with the win or loss they force.
constexpr float kDeveloperPopupDelay = 1.0f;

GameManager* Game() { return GameManager::Instance(); }

}  // namespace

std::vector<UIEffect*> PopupInGame::UIEffects() const { return gameObject()->GetComponentsInChildren<UIEffect>(false); }

std::string PopupInGame::LevelTypeLabel(int variant) { return std::string("Level ") + (variant != 0 ? "B" : "A"); }

void PopupInGame::Start() {
  EventController::OnWinLevel += NotificationHandler(this, &PopupInGame::HideUI);
  EventController::OnLoseLevel += NotificationHandler(this, &PopupInGame::HideUI);
  subscribed_ = true;
}

void PopupInGame::OnDestroy() {
  // An object can be destroyed before Start has run, so the flag matches the removal to an actual
  // subscription.
  if (subscribed_) {
    EventController::OnWinLevel -= NotificationHandler(this, &PopupInGame::HideUI);
    EventController::OnLoseLevel -= NotificationHandler(this, &PopupInGame::HideUI);
    subscribed_ = false;
  }
  Popup::OnDestroy();
}

void PopupInGame::BeforeShow() {
  // A skip left waiting from an earlier showing must not block the button in this one.
  skipPending_ = false;
  if (!Data::IsTesting()) AdsManager::ShowBanner();
  Setup();
}

void PopupInGame::BeforeHide() { AdsManager::HideBanner(); }

// Of this class's methods only BeforeShow calls this, so the labels keep the level and variant
// read at that moment. Level 12 with variant 1 reads "Level 12" and "Level B".
void PopupInGame::Setup() {
  if (Engine::UI::Text* label = LevelText.Get()) label->SetText(System::String::Format("Level {0}", Data::CurrentLevel()));
  if (Engine::UI::Text* label = LevelTypeText.Get()) label->SetText(LevelTypeLabel(Data::UseLevelABTesting()));
}

// The A and B buttons store their variant before they call this, so the new choice is in place
// when the level is prepared.
void PopupInGame::RestartLevel() {
  if (GameManager* game = Game()) {
    game->PrepareLevel();
    game->StartGame();
  }
}

void PopupInGame::OnClickHome() {
  if (GameManager* game = Game()) game->ReturnHome();
}

void PopupInGame::OnClickReplay() {
  if (!Data::IsTesting()) FirebaseManager::OnClickButtonReplay();
  RestartLevel();
}

void PopupInGame::OnClickPrevious() {
  if (GameManager* game = Game()) game->BackLevel();
}

void PopupInGame::OnClickSkip() {
  // In testing mode the skip needs no ad and reports nothing to analytics.
  if (Data::IsTesting()) {
    if (GameManager* game = Game()) game->NextLevel();
    return;
  }
  // A second press while the first ad is open would skip a second level with the same reward.
  if (skipPending_) return;
  // The ad may outlive the popup. The callbacks check this Ref before touching the flag, and the
  // earned skip goes through even when the popup is gone.
  Engine::Ref<PopupInGame> self(this);
  // With no ad ready the flag stays false and the button remains usable. It is set before the
  // call, so a callback that ran at once would not have its reset overwritten.
  skipPending_ = Zelvane::Monetization::Advertising::IsRewardedAdReady();
  AdsManager::ShowRewardAds(
      [self] {
        if (PopupInGame* popup = self.Get()) popup->skipPending_ = false;
        FirebaseManager::OnClickButtonSkipLevel();
        if (GameManager* game = Game()) game->NextLevel();
      },
      [self] {
        if (PopupInGame* popup = self.Get()) popup->skipPending_ = false;
      });
}

void PopupInGame::OnClickLevelA() {
  Data::SetUseLevelABTesting(0);
  RestartLevel();
}

void PopupInGame::OnClickLevelB() {
  Data::SetUseLevelABTesting(1);
  RestartLevel();
}

void PopupInGame::OnClickLose() {
  if (GameManager* game = Game()) game->OnLoseGame(kDeveloperPopupDelay);
}

void PopupInGame::OnClickWin() {
  if (GameManager* game = Game()) game->OnWinGame(kDeveloperPopupDelay);
}

// Starts the effects found when the level is decided; it does not call Hide on the popup itself.
void PopupInGame::HideUI() {
  for (UIEffect* effect : UIEffects()) effect->PlayAnim();
}

// ---- ButtonInGame ----

void ButtonInGame::OnEnable() {
  EventController::OnLoseLevel += NotificationHandler(this, &ButtonInGame::TurnOff);
  EventController::OnWinLevel += NotificationHandler(this, &ButtonInGame::TurnOff);
  // Each enabling makes the button clickable again, which undoes the TurnOff of an earlier win or
  // loss.
  TurnOn();
}

void ButtonInGame::OnDisable() {
  EventController::OnLoseLevel -= NotificationHandler(this, &ButtonInGame::TurnOff);
  EventController::OnWinLevel -= NotificationHandler(this, &ButtonInGame::TurnOff);
}

void ButtonInGame::TurnOn() {
  if (ButtonCustom* button = GetComponent<ButtonCustom>()) button->CanClick = true;
}

void ButtonInGame::TurnOff() {
  if (ButtonCustom* button = GetComponent<ButtonCustom>()) button->CanClick = false;
}
