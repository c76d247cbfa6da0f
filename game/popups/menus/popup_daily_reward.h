// The daily reward calendar: 28 days shown a week at a time, one claim per 24 hours, in order; a coin day can be
// claimed five times over for a rewarded ad. After day 28 the calendar restarts with the looping list.
#pragma once

#include <vector>

#include "game/data/config_types.h"
#include "game/popups/popup.h"
#include "platform/anim/tween/tween.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

enum class DailyRewardItemState { Claimed = 0, ReadyToClaim = 1, NotClaim = 2 };

class PopupDailyReward;

// One cell of the week shown.
class DailyRewardItem : public Engine::MonoBehaviour {
public:
  int dayIndex = 1;  // the 1-based day the cell shows
  Engine::Ref<Engine::UI::Text> textDay;
  Engine::Ref<Engine::UI::Text> textValue;
  Engine::Ref<Engine::UI::Image> greenTick;
  Engine::Ref<Engine::UI::Image> backgroundClaim;
  Engine::Ref<Engine::UI::Image> backgroundCanNotClaim;
  Engine::Ref<Engine::UI::Image> iconItem;
  int coinValue = 0;
  ::DailyRewardItemState dailyRewardItemState = ::DailyRewardItemState::NotClaim;
  ::DailyRewardData dailyRewardData;
  Engine::Ref<PopupDailyReward> popupDailyReward;

  ::DailyRewardItemState DailyRewardItemState() const noexcept { return dailyRewardItemState; }
  const ::DailyRewardData& DailyRewardData() const noexcept { return dailyRewardData; }

  void SetUp(PopupDailyReward* popup, int i);
  void SetUpData();
  void SetUpUI(int i);
  void SetDefaultUI();
  void OnClaim(bool isClaimX5);
};

// The overrides are defined here so the class has no key function: the home screen opens it by type without
// linking this library.
class PopupDailyReward : public Popup {
public:
  Engine::Ref<Engine::GameObject> BtnWatchVideo;
  Engine::Ref<Engine::GameObject> BtnClaim;
  Engine::Ref<DailyRewardItem> CurrentItem;
  Tweening::Sequence sequence;

  // The cells among the popup's active descendants, in hierarchy order.
  std::vector<DailyRewardItem*> DailyRewardItems() const;

  void BeforeShow() override { OnBeforeShow(); }
  void AfterHidden() override { OnAfterHidden(); }

  void Setup() { SetUpItems(); }
  void ResetDailyReward();
  bool IsCurrentItem(int index) const;
  void SetUpItems();
  void OnClickBtnClaimX5Video();
  void OnClickBtnClaim();
  void OnClickNextDay();

private:
  void OnBeforeShow();
  void OnAfterHidden();
};
