// The win popup's payments and gift bar, the arrow and the bonus areas.
#include "game/popups/screens/popup_win.h"

#include <algorithm>
#include <string>

#include "framework/services/ads/advertising.h"
#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_ui.h"
#include "game/popups/screens/popup_gift.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/sound/sound_controller.h"
#include "platform/anim/tween/component_tweens.h"
#include "platform/physics/collider2d.h"

namespace {

// Without a sound controller the popup simply stays silent.
void PlayFX(SoundType type) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayFX(type);
}

// Percent points the gift bar gains per win. The fallback of 10 fills an empty bar on the tenth
// win.
int PercentStep() { return ConfigController::Game ? ConfigController::Game->PercentWinGiftPerLevel : 10; }

// True only while the gift popup is really on screen; a missing controller or popup counts as
// closed, so it cannot block the payment buttons.
bool GiftPopupOpen() {
  PopupController* popups = PopupController::Instance();
  PopupGift* gift = popups != nullptr ? popups->Get<PopupGift>() : nullptr;
  return gift != nullptr && gift->isActiveAndEnabled();
}

}  // namespace

// ---- AreaItem and the arrow ----

void AreaItem::ActivateBorderLight() {
  if (Engine::GameObject* light = BoderLight.Get()) light->SetActive(true);
}

void AreaItem::DeActivateBorderLight() {
  if (Engine::GameObject* light = BoderLight.Get()) light->SetActive(false);
}

// Other triggers on the arrow's path are filtered out by tag first, then by component, so
// CurrentAreaItem is only ever replaced by a real bonus area.
void BonusArrowHandler::OnTriggerEnter2D(Engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(BonusAreaTag)) return;
  AreaItem* area = other.gameObject()->GetComponent<AreaItem>();
  if (area == nullptr) return;
  CurrentAreaItem = Engine::Ref<AreaItem>(area);
  area->ActivateBorderLight();
}

// Only the light goes out here; CurrentAreaItem stays. A stop in the gap between two areas
// therefore still pays the area just left, and when areas overlap, a late exit from the old one
// does not wipe the new one.
void BonusArrowHandler::OnTriggerExit2D(Engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(BonusAreaTag)) return;
  if (AreaItem* area = other.gameObject()->GetComponent<AreaItem>()) area->DeActivateBorderLight();
}

// ---- PopupWin ----

int PopupWin::MoneyWin() { return ConfigController::Game ? ConfigController::Game->WinLevelMoney : 100; }

int PopupWin::CurrentMultiplier() const {
  const ::BonusArrowHandler* arrow = BonusArrowHandler.Get();
  const AreaItem* area = arrow != nullptr ? arrow->CurrentAreaItem.Get() : nullptr;
  return area != nullptr ? area->MultiBonus : 1;
}

// Must run before the popup is shown, since BeforeShow does not touch TotalMoney. With a bonus of
// 50 and win money of 100, continuing pays 150 and an ad under a 3x area pays 450.
void PopupWin::SetupMoneyWin(int bonusMoney) { TotalMoney = bonusMoney + MoneyWin(); }

// isReceiveGift covers the time from the full bar until the gift popup is requested; GiftPopupOpen
// takes over from there until that popup closes.
bool PopupWin::IgnoresPresses() const { return isReceiveGift || waitingReward_ || paid_ || GiftPopupOpen(); }

void PopupWin::SetArrowRunning(bool run) {
  ::BonusArrowHandler* arrow = BonusArrowHandler.Get();
  if (::MoveObject* mover = arrow != nullptr ? arrow->MoveObject() : nullptr) mover->SetIsRun(run);
}

void PopupWin::SetButtons(bool active) {
  if (Engine::GameObject* reward = BtnRewardAds.Get()) reward->SetActive(active);
  if (Engine::GameObject* next = BtnTapToContinue.Get()) next->SetActive(active);
}

void PopupWin::BeforeShow() {
  PlayFX(SoundType::ShowPopupWin);
  if (PopupController* popups = PopupController::Instance()) popups->Show<PopupUI>();
  // The popup object is reused between wins, so the flags of the last showing are cleared here.
  // This has to come before SetPercent, which may set isReceiveGift again.
  paid_ = false;
  waitingReward_ = false;
  isReceiveGift = false;
  Setup();
  int stored = Data::PercentWinGift();
  // The bar starts at the old value and SetPercent animates it to the new one: stored 40 with a
  // step of 10 starts at 0.4 and fills to 0.5.
  if (Engine::UI::Image* bar = ProcessBar.Get()) bar->SetFillAmount(static_cast<float>(stored) / 100.0f);
  Data::SetPercentWinGift(stored + PercentStep());
  // Reads the stored value before the reset below; after it, a full bar would animate to 0 and the
  // gift would not open.
  SetPercent(static_cast<float>(Data::PercentWinGift()));
  // A full bar starts again from 0, also when the step does not divide 100 and the sum passes it: otherwise the
  // stored value would stay above 100 and every later win would open the gift.
  if (Data::PercentWinGift() >= 100) Data::SetPercentWinGift(0);
  // A timer left from an earlier showing would reveal the continue button too soon.
  sequence.Kill();
  Engine::Ref<PopupWin> self(this);
  sequence = Tweening::CreateSequence();
  sequence.AppendInterval(ContinueDelay).AppendCallback([self] {
    PopupWin* popup = self.Get();
    if (popup == nullptr) return;
    if (Engine::GameObject* next = popup->BtnTapToContinue.Get()) next->SetActive(true);
  });
}

void PopupWin::Setup() {
  if (Engine::SkeletonGraphic* box = Gift.Get()) {
    box->SetStartingAnimation("Idle");
    box->animationState().SetAnimation(0, "Idle", true);
  }
  if (Engine::GameObject* reward = BtnRewardAds.Get()) reward->SetActive(true);
  if (Engine::GameObject* next = BtnTapToContinue.Get()) next->SetActive(false);
  SetArrowRunning(true);
}

// Sets the target at once and lets the bar and its label follow over FillDuration. Values outside
// 0 to 100 are clamped, so 105 still counts as exactly full.
void PopupWin::SetPercent(float value) {
  percent = std::clamp(value, 0.0f, 100.0f);
  // A full bar opens the gift once the fill ends; payments wait for it from now on, so the next level cannot
  // start (and hide the gift) before the gift popup is open.
  if (percent >= 100.0f) isReceiveGift = true;
  Engine::UI::Image* bar = ProcessBar.Get();
  if (bar == nullptr) {
    // With no bar there is no tween whose end could open the gift, so it opens directly.
    if (percent >= 100.0f) ReceiveGift();
    return;
  }
  Engine::Ref<PopupWin> self(this);
  Engine::Ref<Engine::UI::Image> barRef(bar);
  // Two running tweens would both write the fill amount, so the old one ends first.
  fill_.Kill();
  fill_ = Tweening::Fill(bar, percent / 100.0f, FillDuration)
              .OnUpdate([self, barRef] {
                PopupWin* popup = self.Get();
                Engine::UI::Image* image = barRef.Get();
                if (popup == nullptr || image == nullptr) return;
                if (Engine::UI::Text* label = popup->TextPercentGift.Get()) {
                  // The cast truncates, so the 0.1 lifts products that land just under a whole
                  // number: 49.99 shows as 50% instead of 49%.
                  label->SetText(std::to_string(static_cast<int>(image->fillAmount() * 100.0f + 0.1f)) + "%");
                }
              })
              .OnComplete([self] {
                PopupWin* popup = self.Get();
                if (popup != nullptr && popup->percent >= 100.0f) {
                  popup->ReceiveGift();
                  popup->isReceiveGift = true;
                }
              });
}

// Plays the opening animation once and shows the gift popup GiftPopupDelay seconds later. Killing
// gift_ first keeps a repeated call from opening it twice.
void PopupWin::ReceiveGift() {
  if (Engine::SkeletonGraphic* box = Gift.Get()) box->animationState().SetAnimation(0, "Open", false);
  gift_.Kill();
  Engine::Ref<PopupWin> self(this);
  gift_ = Tweening::CreateSequence();
  gift_.AppendInterval(GiftPopupDelay).AppendCallback([self] {
    if (PopupController* popups = PopupController::Instance()) popups->Show<PopupGift>();
    // Cleared only after the gift popup was asked to show, so that IgnoresPresses has no gap
    // between the two states.
    if (PopupWin* popup = self.Get()) popup->isReceiveGift = false;
  });
}

// Empties only the visible bar and label; percent and the stored progress keep their values.
void PopupWin::ClearProgress() {
  Engine::UI::Image* bar = ProcessBar.Get();
  if (bar == nullptr) return;
  Engine::Ref<PopupWin> self(this);
  Engine::Ref<Engine::UI::Image> barRef(bar);
  fill_.Kill();
  fill_ = Tweening::Fill(bar, 0.0f, ClearDuration).OnUpdate([self, barRef] {
    PopupWin* popup = self.Get();
    Engine::UI::Image* image = barRef.Get();
    if (popup == nullptr || image == nullptr) return;
    if (Engine::UI::Text* label = popup->TextPercentGift.Get()) {
      label->SetText(std::to_string(static_cast<int>(image->fillAmount() * 100.0f)) + "%");
    }
  });
}

void PopupWin::OnClickAdsReward() {
  if (IgnoresPresses()) return;
  // In testing mode the reward is paid without an ad, through the same GetRewardAds as a watched
  // one.
  if (Data::IsTesting()) {
    GetRewardAds();
    PlayFX(SoundType::ClaimReward);
    return;
  }
  // Returning here leaves the arrow and buttons as they are, so the player can try again or
  // continue without the ad.
  if (!Zelvane::Monetization::Advertising::IsRewardedAdReady()) {
    AdsManager::ShowRewardAds(nullptr, nullptr);  // records the request; nothing shows
    return;
  }
  // The multiplier under the arrow now is the one paid; the buttons wait for the ad's end.
  SetArrowRunning(false);
  // Set before the request, because a callback may run inside the call and the skip callback does
  // nothing unless this flag is on.
  waitingReward_ = true;
  Engine::Ref<PopupWin> self(this);
  AdsManager::ShowRewardAds(
      [self] {
        PopupWin* popup = self.Get();
        if (popup == nullptr || popup->paid_) return;
        popup->waitingReward_ = false;
        popup->GetRewardAds();
        PlayFX(SoundType::ClaimReward);
      },
      [self] {
        PopupWin* popup = self.Get();
        // A skip that arrives after the reward, or a second skip, must not bring the buttons back.
        if (popup == nullptr || popup->paid_ || !popup->waitingReward_) return;
        popup->waitingReward_ = false;
        popup->SetArrowRunning(true);
        // Shows the continue button too, even if ContinueDelay has not passed yet.
        popup->SetButtons(true);
      });
}

void PopupWin::GetRewardAds() {
  // Marked before the money moves, so later presses and ad callbacks find the popup already paid.
  paid_ = true;
  Data::SetCurrencyTotal(Data::CurrencyTotal() + TotalMoney * CurrentMultiplier());
  SetArrowRunning(false);
  SetButtons(false);
  // If the continue timer is still pending, it would bring that button back after the payment.
  sequence.Kill();
  StartNextLevelLater();
}

// Pays TotalMoney without the multiplier, wherever the arrow is.
void PopupWin::OnClickContinue() {
  if (IgnoresPresses()) return;
  paid_ = true;
  Data::SetCurrencyTotal(Data::CurrencyTotal() + TotalMoney);
  SetButtons(false);
  StartNextLevelLater();
}

// The sequence is not kept in a member and its callback captures nothing from the popup, so the
// Kill calls in OnDestroy do not reach it.
void PopupWin::StartNextLevelLater() {
  Tweening::CreateSequence().AppendInterval(NextLevelDelay).AppendCallback([] {
    if (GameManager* game = GameManager::Instance()) {
      game->PrepareLevel();
      game->StartGame();
    }
  });
}

// Undoes the PopupUI shown by BeforeShow.
void PopupWin::BeforeHide() {
  if (PopupController* popups = PopupController::Instance()) popups->Hide<PopupUI>();
}

void PopupWin::OnDestroy() {
  sequence.Kill();
  fill_.Kill();
  gift_.Kill();
  Popup::OnDestroy();
}
