// The win popup: pays the level's coins (plainly, or multiplied by the bonus area under the moving arrow for a
// rewarded ad), advances the gift bar and opens the gift when it is full. With the arrow and its bonus areas.
#pragma once

#include "game/gameplay/movers/move_object.h"
#include "game/popups/popup.h"
#include "platform/anim/skeleton.h"
#include "platform/anim/tween/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// A bonus area under the arrow's path (a 2D trigger tagged "BonusArea").
class AreaItem : public Engine::MonoBehaviour {
public:
  int MultiBonus = 1;
  Engine::Ref<Engine::GameObject> BoderLight;

  void ActivateBorderLight();
  void DeActivateBorderLight();
};

// The arrow that slides over the bonus areas; it remembers the area it entered last.
class BonusArrowHandler : public Engine::MonoBehaviour {
public:
  static constexpr const char* BonusAreaTag = "BonusArea";

  Engine::Ref<AreaItem> CurrentAreaItem;

  ::MoveObject* MoveObject() const { return GetComponent<::MoveObject>(); }

  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  void OnTriggerExit2D(Engine::Collider2D& other) override;
};

class PopupWin : public Popup {
public:
  static constexpr float ContinueDelay = 2.0f;
  static constexpr float NextLevelDelay = 2.0f;
  static constexpr float GiftPopupDelay = 2.0f;
  static constexpr float FillDuration = 0.5f;
  static constexpr float ClearDuration = 1.0f;

  Engine::Ref<::BonusArrowHandler> BonusArrowHandler;
  Engine::Ref<Engine::GameObject> BtnRewardAds;
  Engine::Ref<Engine::GameObject> BtnTapToContinue;
  int TotalMoney = 0;
  Engine::Ref<Engine::UI::Image> ProcessBar;
  Engine::Ref<Engine::UI::Text> TextPercentGift;
  Engine::Ref<Engine::SkeletonGraphic> Gift;
  float percent = 0.0f;
  Tweening::Sequence sequence;
  bool isReceiveGift = false;

  static int MoneyWin();
  float Percent() const noexcept { return percent; }
  void SetPercent(float value);

  // The multiplier paid for the rewarded ad: the area last entered, 1 before the arrow entered any.
  int CurrentMultiplier() const;
  // A payment was made since the popup showed (a second one is ignored).
  bool IsPaid() const noexcept { return paid_; }
  bool IsWaitingForReward() const noexcept { return waitingReward_; }

  void BeforeShow() override;
  void BeforeHide() override;
  void OnDestroy() override;

  void SetupMoneyWin(int bonusMoney);
  void Setup();
  void OnClickAdsReward();
  void GetRewardAds();
  void OnClickContinue();
  void ReceiveGift();
  void ClearProgress();

private:
  // Presses are ignored while the gift is on its way or open, while a rewarded ad is open and after a payment.
  bool IgnoresPresses() const;
  void SetArrowRunning(bool run);
  void SetButtons(bool active);
  void StartNextLevelLater();
  bool paid_ = false;
  bool waitingReward_ = false;
  Tweening::Tween fill_;
  Tweening::Sequence gift_;
};
