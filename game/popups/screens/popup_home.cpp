// Home screen actions. The settings, daily-reward, shop, developer and ad-test popups open over home, which
// stays shown beneath them.
#include "game/popups/screens/popup_home.h"

#include "game/gameplay/flow/game_manager.h"
#include "game/popups/menus/popup_daily_reward.h"
#include "game/popups/menus/popup_debug.h"
#include "game/popups/menus/popup_setting.h"
#include "game/popups/menus/popup_shop.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_ui.h"
#include "game/services/analytics/firebase_manager.h"
#include "game/services/sound/sound_controller.h"

namespace {

// Without a SoundController the request is dropped and the screen works on silently.
void PlayBackground(SoundType type) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayBackground(type);
}

// Home is not hidden here, so its coin overlay stays up as well. The registry ignores the request
// when the popup is already open, so a double tap opens it once.
template <class T>
void ShowOverHome() {
  if (PopupController* popups = PopupController::Instance()) popups->Show<T>();
}

}  // namespace

// The coin overlay follows home: it opens here and BeforeHide closes it. If it is still closing
// from before, the registry's Show opens it again.
void PopupHome::BeforeShow() {
  PlayBackground(SoundType::BackgroundHome);
  if (PopupController* popups = PopupController::Instance()) popups->Show<PopupUI>();
}

void PopupHome::BeforeHide() {
  if (PopupController* popups = PopupController::Instance()) popups->Hide<PopupUI>();
}

void PopupHome::OnClickStart() {
  if (GameManager* game = GameManager::Instance()) game->StartGame();
  PlayBackground(SoundType::BackgroundInGame);
}

void PopupHome::OnClickDebug() { ShowOverHome<PopupDebug>(); }

// The click goes to FirebaseManager first, so it is passed on even when there is no registry to
// open the popup.
void PopupHome::OnClickSetting() {
  FirebaseManager::OnClickButtonSetting();
  ShowOverHome<PopupSetting>();
}

void PopupHome::OnClickDailyReward() {
  FirebaseManager::OnClickButtonDailyReward();
  ShowOverHome<PopupDailyReward>();
}

void PopupHome::OnClickShop() {
  FirebaseManager::OnClickButtonShop();
  ShowOverHome<PopupShop>();
}

void PopupHome::OnClickTestAds() { ShowOverHome<PopupAds>(); }
