// The gift popup's offer, its reward and its closing.
#include "game/popups/screens/popup_gift.h"

#include <string>

#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/popups/popup_controller.h"
#include "game/popups/screens/popup_win.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/sound/sound_controller.h"
#include "framework/services/ads/advertising.h"

namespace {

// The label and the grant both take the amount from here, so what is shown and what is paid follow
// the same configuration, or 5000 when there is none.
int CoinPrize() { return ConfigController::Game ? ConfigController::Game->ReceiveCoinWinFullItem : 5000; }

// A missing item configuration counts as everything owned: the offer falls to coins, and the other
// branch of SetUpUIGift can rely on the configuration being there.
bool AllSkinsOwned() { return !ConfigController::ItemConfig || ConfigController::ItemConfig->FullAllItem(); }

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void PopupGift::BeforeShow() { SetUpUIGift(); }

void PopupGift::OnDestroy() {
  noThank_.Kill();
  closing_.Kill();
  Popup::OnDestroy();
}

void PopupGift::SetupDefaultUI() {
  if (Engine::UI::Image* coin = coinGift.Get()) coin->gameObject()->SetActive(false);
  SetActive(PlayerGift, false);
  SetActive(btnGetGift, false);
  SetActive(btnNoThank, false);
  for (const TypeGift& gift : listPlayerGift) SetActive(gift.Gift, false);
}

void PopupGift::SetUpUIGift() {
  // The same instance is shown repeatedly, so each showing resets the flags. A close still pending
  // from the last showing is killed, or it would hide the gift just opened.
  waitingReward_ = false;
  granted_ = false;
  closing_.Kill();
  SetupDefaultUI();
  itemDataGift.reset();
  if (AllSkinsOwned()) {
    if (Engine::UI::Image* coin = coinGift.Get()) {
      coin->gameObject()->SetActive(true);
      coin->SetNativeSize();
    }
    if (Engine::UI::Text* label = textCoin.Get()) label->SetText("+" + std::to_string(CoinPrize()));
  } else {
    // When GetRandomItem returns null the offer stays empty and no skin picture is turned on.
    if (const ItemData* skin = ConfigController::ItemConfig->GetRandomItem()) itemDataGift = *skin;
    if (itemDataGift && itemDataGift->TypeItem == TypeItem::Player) {
      SetActive(PlayerGift, true);
      for (const TypeGift& gift : listPlayerGift) {
        if (gift.Id == itemDataGift->Id) SetActive(gift.Gift, true);
      }
    }
  }
  SetActive(btnGetGift, true);
  // The accept button is up at once, while the decline follows after NoThankDelay, 1.5 seconds.
  // Killing the earlier timer leaves only this showing's timer to turn it on.
  noThank_.Kill();
  Engine::Ref<PopupGift> self(this);
  noThank_ = Tweening::CreateSequence();
  noThank_.AppendInterval(NoThankDelay).AppendCallback([self] {
    if (PopupGift* popup = self.Get()) SetActive(popup->btnNoThank, true);
  });
}

void PopupGift::SetButtons(bool active) {
  SetActive(btnGetGift, active);
  SetActive(btnNoThank, active);
}

void PopupGift::ReceiveGift() {
  if (!itemDataGift || itemDataGift->TypeItem != TypeItem::Player) return;
  itemDataGift->SetIsUnlocked(true);
  Data::SetCurrentPlayerSkinId(itemDataGift->Id);
}

void PopupGift::Grant() {
  // The flag is set before paying, so one showing pays at most once, however often a reward
  // callback comes.
  if (granted_) return;
  granted_ = true;
  if (!AllSkinsOwned()) ReceiveGift();
  else Data::SetCurrencyTotal(Data::CurrencyTotal() + CoinPrize());
}

void PopupGift::OnClickWatchAds() {
  if (waitingReward_ || granted_) return;
  if (Data::IsTesting()) {
    // In testing mode the gift is paid without an ad, then closed in the same way as after a
    // reward.
    Grant();
    SetButtons(false);
    if (SoundController* sound = SoundController::Instance()) sound->PlayFX(SoundType::CompletePurchase);
    CloseLater();
    return;
  }
  if (!Zelvane::Monetization::Advertising::IsRewardedAdReady()) {
    AdsManager::ShowRewardAds(nullptr, nullptr);  // records the request; nothing shows
    return;
  }
  // While the ad is open the decline must not close the popup: the reward would then arrive for a gift that
  // was already refused and close it a second time.
  waitingReward_ = true;
  // A decline timer still running would bring the button up while the ad is open.
  noThank_.Kill();
  Engine::Ref<PopupGift> self(this);
  AdsManager::ShowRewardAds(
      [self] {
        PopupGift* popup = self.Get();
        if (popup == nullptr || popup->granted_) return;
        popup->waitingReward_ = false;
        popup->CloseLater();
        popup->SetButtons(false);
        if (SoundController* sound = SoundController::Instance()) sound->PlayFX(SoundType::CompletePurchase);
        popup->Grant();
      },
      [self] {
        PopupGift* popup = self.Get();
        // A reward clears waitingReward_ and sets granted_, so this callback changes nothing when
        // it comes after one. Otherwise both buttons return, the decline included, because its
        // timer was killed when the ad was requested.
        if (popup == nullptr || popup->granted_ || !popup->waitingReward_) return;
        popup->waitingReward_ = false;
        popup->SetButtons(true);
      });
}

void PopupGift::OnClickNoThank() {
  if (waitingReward_ || granted_) return;
  Hide();
  ResetWinPopup();
}

void PopupGift::CloseLater() {
  closing_.Kill();
  closing_ = Tweening::CreateSequence();
  // The callback captures nothing and finds the popup through the registry, which hides it only if
  // it is still open. The win popup is reset after that hide has been asked for.
  closing_.AppendInterval(CloseDelay).AppendCallback([] {
    if (PopupController* popups = PopupController::Instance()) popups->Hide<PopupGift>();
    ResetWinPopup();
  });
}

void PopupGift::ResetWinPopup() {
  PopupController* popups = PopupController::Instance();
  if (popups == nullptr) return;
  // The registered win popup while it is shown; it may have been hidden meanwhile (a new level started), and
  // then there is nothing to reset.
  PopupWin* win = popups->Get<PopupWin>();
  if (win == nullptr || !win->isActiveAndEnabled()) return;
  win->ClearProgress();
  if (Engine::SkeletonGraphic* box = win->Gift.Get()) box->animationState().SetAnimation(0, "IdleOpen", true);
}
