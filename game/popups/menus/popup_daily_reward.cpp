// The calendar's state lives in the preference store (next day to claim, last claim time, looping list on); the
// popup derives the week shown and each cell's state from it at every set-up.
#include "game/popups/menus/popup_daily_reward.h"

#include <string>

#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/popups/menus/menu_helpers.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_ui.h"
#include "game/services/ads/ads_manager.h"
#include "platform/render/sprite.h"
#include "platform/system/datetime.h"

namespace {

constexpr int kDaysPerCycle = 28;
constexpr int kDaysPerWeek = 7;
constexpr int kClaimX5Factor = 5;

// The reward of a 0-based day of the cycle in force. A list shorter than the cycle repeats from its start, so
// short editor data cannot index past its end; an empty list gives an empty reward.
DailyRewardData RewardOfDay(int day) {
  const DailyRewardConfig* config = ConfigController::DailyRewardConfig.get();
  if (config == nullptr) return {};
  const std::vector<DailyRewardData>& list =
      Data::IsStartLoopingDailyReward() ? config->DailyRewardDatasLoop : config->DailyRewardDatas;
  if (list.empty() || day < 0) return {};
  return list[static_cast<std::size_t>(day) % list.size()];
}

}  // namespace

// ---- DailyRewardItem ----

void DailyRewardItem::SetUp(PopupDailyReward* popup, int i) {
  popupDailyReward = Engine::Ref<PopupDailyReward>(popup);
  dayIndex = i + 1;
  SetUpData();
  SetUpUI(i);
}

void DailyRewardItem::SetUpData() {
  dailyRewardData = RewardOfDay(dayIndex - 1);
  coinValue = dailyRewardData.Value;
  const int next = Data::DailyRewardDayIndex();
  if (dayIndex < next) {
    dailyRewardItemState = ::DailyRewardItemState::Claimed;
  } else if (dayIndex == next && !Data::IsClaimedTodayDailyReward()) {
    dailyRewardItemState = ::DailyRewardItemState::ReadyToClaim;
  } else {
    dailyRewardItemState = ::DailyRewardItemState::NotClaim;
  }
}

void DailyRewardItem::SetDefaultUI() {
  MenuHelpers::SetActive(backgroundClaim, false);
  MenuHelpers::SetActive(backgroundCanNotClaim, false);
  MenuHelpers::SetActive(greenTick, false);
}

void DailyRewardItem::SetUpUI(int i) {
  SetDefaultUI();
  if (Engine::UI::Text* label = textDay.Get()) label->SetText("Day " + std::to_string(i + 1));
  if (Engine::UI::Text* label = textValue.Get()) label->SetText(std::to_string(coinValue));
  switch (dailyRewardItemState) {
    case ::DailyRewardItemState::ReadyToClaim:
      MenuHelpers::SetActive(backgroundClaim, true);
      break;
    case ::DailyRewardItemState::Claimed:
      MenuHelpers::SetActive(backgroundCanNotClaim, true);
      MenuHelpers::SetActive(greenTick, true);
      break;
    case ::DailyRewardItemState::NotClaim:
      break;
  }
  Engine::UI::Image* icon = iconItem.Get();
  if (dailyRewardData.DailyRewardType == ::DailyRewardType::Currency) {
    MenuHelpers::SetActive(textValue, true);
    // A name that finds no picture keeps the one set in the template.
    if (Engine::Sprite* sprite = Engine::Sprite::Find(dailyRewardData.Icon); sprite != nullptr && icon != nullptr) {
      icon->SetSprite(sprite);
    }
  }
  if (icon != nullptr && icon->sprite() != nullptr) icon->SetNativeSize();
}

void DailyRewardItem::OnClaim(bool isClaimX5) {
  MenuHelpers::PlayFX(SoundType::ClaimReward);
  Data::SetLastDailyRewardClaimed(Data::DateToText(System::DateTime::Now()));
  Data::SetDailyRewardDayIndex(Data::DailyRewardDayIndex() + 1);
  Data::SetTotalClaimDailyReward(Data::TotalClaimDailyReward() + 1);
  // A skin day advances the calendar like a coin day and grants nothing of its own.
  if (dailyRewardData.DailyRewardType == ::DailyRewardType::Currency) {
    Data::SetCurrencyTotal(Data::CurrencyTotal() + coinValue * (isClaimX5 ? kClaimX5Factor : 1));
  }
  if (PopupDailyReward* popup = popupDailyReward.Get()) popup->SetUpItems();
}

// ---- PopupDailyReward ----

std::vector<DailyRewardItem*> PopupDailyReward::DailyRewardItems() const {
  // Active is read below the popup only: the set-up runs before the popup itself is shown, while it is still
  // inactive, and must find the cells then.
  std::vector<DailyRewardItem*> items;
  Engine::Transform* root = transform();
  for (DailyRewardItem* item : gameObject()->GetComponentsInChildren<DailyRewardItem>(true)) {
    bool active = true;
    for (Engine::Transform* t = item->transform(); t != nullptr && t != root && active; t = t->parent()) {
      active = t->gameObject()->activeSelf();
    }
    if (active) items.push_back(item);
  }
  return items;
}

void PopupDailyReward::OnBeforeShow() {
  if (PopupController* popups = PopupController::Instance()) popups->Show<PopupUI>();
  ResetDailyReward();
  SetUpItems();
}

void PopupDailyReward::OnAfterHidden() {
  if (!MenuHelpers::IsHomeOpen()) {
    if (GameManager* game = GameManager::Instance()) game->GameState = GameState::PlayingGame;
    if (PopupController* popups = PopupController::Instance()) popups->Hide<PopupUI>();
  }
  sequence.Kill();
}

void PopupDailyReward::ResetDailyReward() {
  // A finished cycle restarts only once the 24 hours after its last claim have passed.
  if (!Data::IsClaimedTodayDailyReward() && Data::DailyRewardDayIndex() == kDaysPerCycle + 1) {
    Data::SetDailyRewardDayIndex(1);
    Data::SetIsStartLoopingDailyReward(true);
  }
}

bool PopupDailyReward::IsCurrentItem(int index) const { return index == Data::DailyRewardDayIndex(); }

void PopupDailyReward::SetUpItems() {
  const int next = Data::DailyRewardDayIndex();
  // The 0-based day to highlight: the day just claimed, or the day to claim.
  const int highlighted = Data::IsClaimedTodayDailyReward() ? next - 2 : next - 1;
  const int weekStart = (highlighted / kDaysPerWeek) * kDaysPerWeek;
  std::vector<DailyRewardItem*> items = DailyRewardItems();
  for (int p = 0; p < kDaysPerWeek && p < static_cast<int>(items.size()); ++p) {
    DailyRewardItem* item = items[static_cast<std::size_t>(p)];
    item->popupDailyReward = Engine::Ref<PopupDailyReward>(this);
    const int day = weekStart + p;
    item->dayIndex = day + 1;
    item->SetUpData();
    item->SetUpUI(day);
    if (IsCurrentItem(item->dayIndex)) CurrentItem = Engine::Ref<DailyRewardItem>(item);
  }
  DailyRewardItem* current = CurrentItem.Get();
  if (current != nullptr && current->DailyRewardItemState() == ::DailyRewardItemState::ReadyToClaim) {
    MenuHelpers::SetActive(BtnClaim, true);
    MenuHelpers::SetActive(BtnWatchVideo, current->DailyRewardData().DailyRewardType == ::DailyRewardType::Currency);
  } else {
    MenuHelpers::SetActive(BtnClaim, false);
    MenuHelpers::SetActive(BtnWatchVideo, false);
  }
}

void PopupDailyReward::OnClickBtnClaim() {
  DailyRewardItem* current = CurrentItem.Get();
  if (current == nullptr) return;
  MenuHelpers::PlayFX(SoundType::ClaimReward);
  current->OnClaim(false);
}

void PopupDailyReward::OnClickBtnClaimX5Video() {
  DailyRewardItem* requested = CurrentItem.Get();
  if (requested == nullptr) return;
  Engine::Ref<PopupDailyReward> self(this);
  Engine::Ref<DailyRewardItem> item(requested);
  const int day = requested->dayIndex;
  AdsManager::ShowRewardAds([self, item, day] {
    PopupDailyReward* popup = self.Get();
    DailyRewardItem* current = item.Get();
    // The day may have been claimed plainly while the ad was open; the reward then must not claim the next day.
    if (popup == nullptr || current == nullptr || popup->CurrentItem.Get() != current || current->dayIndex != day ||
        current->DailyRewardItemState() != ::DailyRewardItemState::ReadyToClaim) {
      return;
    }
    MenuHelpers::PlayFX(SoundType::ClaimReward);
    current->OnClaim(true);
  });
}

void PopupDailyReward::OnClickNextDay() {
  Data::SetLastDailyRewardClaimed(Data::DateToText(System::DateTime::Now().AddDays(-1)));
  ResetDailyReward();
  SetUpItems();
}
