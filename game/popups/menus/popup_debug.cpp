// Developer popup and ad-choice test popup.
#include "game/popups/menus/popup_debug.h"

#include <optional>
#include <string>

#include "game/data/data.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/services/ads/ads_manager.h"
#include "platform/log/debug.h"
#include "platform/system/culture.h"
#include "platform/system/number.h"

namespace {

// The whole number in the field, or nothing (with a warning) for text that is not one; empty text is nothing too.
std::optional<int> FieldNumber(const Engine::UI::InputField* field, const char* what) {
  if (field == nullptr || field->text().empty()) return std::nullopt;
  int value = 0;
  if (!System::Int32::TryParse(field->text(), System::CultureInfo::InvariantCulture(), value)) {
    Engine::Debug::LogWarning(std::string("PopupDebug: the ") + what + " \"" + field->text() +
                              "\" is not a whole number; it is ignored");
    return std::nullopt;
  }
  return value;
}

}  // namespace

void PopupDebug::ShowTestingState() {
  // A toggle that showed another state notifies its change, which stores the flag again and tells the
  // developer-only objects.
  if (Engine::UI::Toggle* toggle = ToggleTesting.Get()) toggle->SetIsOn(Data::IsTesting());
}

void PopupDebug::ChangeTestingState() {
  if (Engine::UI::Toggle* toggle = ToggleTesting.Get()) Data::SetIsTesting(toggle->isOn());
}

void PopupDebug::OnClickAccept() {
  if (std::optional<int> level = FieldNumber(SetLevel.Get(), "level")) {
    Data::SetCurrentLevel(*level);
    if (GameManager* game = GameManager::Instance()) {
      game->PrepareLevel();
      game->StartGame();
    }
  }
  if (std::optional<int> coins = FieldNumber(SetCoin.Get(), "coin total")) Data::SetCurrencyTotal(*coins);
  if (Engine::UI::InputField* field = SetLevel.Get()) field->SetText("");
  if (Engine::UI::InputField* field = SetCoin.Get()) field->SetText("");
  // Closed directly: the hide hooks do not run.
  gameObject()->SetActive(false);
}

void PopupDebug::OnClickFPSBtn() {
  if (GameManager* game = GameManager::Instance()) game->ChangeFpsCounterState();
}

void PopupAds::ShowBanner() { AdsManager::ShowBanner(); }

void PopupAds::HideBanner() { AdsManager::HideBanner(); }

void PopupAds::OnClickBtnShowInterstitialAds() {
  AdsManager::ShowInterstitial([] { Engine::Debug::Log("Show inter"); });
}

void PopupAds::OnClickBtnShowRewardAds() {
  AdsManager::ShowRewardAds([] { Data::SetCurrencyTotal(Data::CurrencyTotal() + RewardCoins); });
}
