/*
 * Makes the menu popups and their parts reachable from content by text name. Enum tables name
 * values, component blocks name data members, and RegisterButtonMethods names the click handlers
 * that buttons can call. These names are a contract with the stored content, so a change to one
 * has to be made on both sides. RegisterMenuComponents names the components on each call and
 * registers the handlers on the first call only.
 */
#include "game/popups/menus/menus_registration.h"

#include "game/popups/menus/popup_daily_reward.h"
#include "game/popups/menus/popup_debug.h"
#include "game/popups/menus/popup_setting.h"
#include "game/popups/menus/popup_shop.h"
#include "game/popups/popup_registration.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/object_codecs.h"
#include "platform/render/sprite.h"
#include "platform/ui/invokable_methods.h"

// Each pair ties a text name to an enumerator rather than to its number, so reordering an enum
// does not disturb this table. A new enumerator needs its own pair before it can be used by name.
ZELVANE_ENUM(DailyRewardItemState, {"Claimed", DailyRewardItemState::Claimed},
             {"ReadyToClaim", DailyRewardItemState::ReadyToClaim}, {"NotClaim", DailyRewardItemState::NotClaim})
ZELVANE_ENUM(ShopState, {"ShopPlayer", ShopState::ShopPlayer})
ZELVANE_ENUM(ShopItemState, {"Unselected", ShopItemState::Unselected}, {"Selected", ShopItemState::Selected})
ZELVANE_ENUM(SettingType, {"BackgroundSound", SettingType::BackgroundSound}, {"FxSound", SettingType::FxSound},
             {"Vibration", SettingType::Vibration})
ZELVANE_ENUM(SwitchState, {"Idle", SwitchState::Idle}, {"Moving", SwitchState::Moving})

ZELVANE_COMPONENT(DailyRewardItem) {
  fields.Add("dayIndex", &DailyRewardItem::dayIndex)
      .Add("textDay", &DailyRewardItem::textDay)
      .Add("textValue", &DailyRewardItem::textValue)
      .Add("greenTick", &DailyRewardItem::greenTick)
      .Add("backgroundClaim", &DailyRewardItem::backgroundClaim)
      .Add("backgroundCanNotClaim", &DailyRewardItem::backgroundCanNotClaim)
      .Add("iconItem", &DailyRewardItem::iconItem)
      .Add("coinValue", &DailyRewardItem::coinValue)
      .Add("dailyRewardItemState", &DailyRewardItem::dailyRewardItemState);
}

ZELVANE_COMPONENT(PopupDailyReward) {
  // Shared popup fields go in first, then the three that belong to this class.
  AddPopupFields(fields);
  fields.Add("BtnWatchVideo", &PopupDailyReward::BtnWatchVideo)
      .Add("BtnClaim", &PopupDailyReward::BtnClaim)
      .Add("CurrentItem", &PopupDailyReward::CurrentItem);
}

ZELVANE_COMPONENT(SkinShopItem) {
  // This key is the name of a member that is spelled the same as its enum type's table above.
  fields.Add("ShopItemState", &SkinShopItem::ShopItemState)
      .Add("backgroundUsing", &SkinShopItem::backgroundUsing)
      .Add("imageIcon", &SkinShopItem::imageIcon)
      .Add("btnCanBuy", &SkinShopItem::btnCanBuy)
      .Add("btnCanNotBuy", &SkinShopItem::btnCanNotBuy)
      .Add("btnWatchAds", &SkinShopItem::btnWatchAds)
      .Add("textCoin", &SkinShopItem::textCoin)
      .Add("textCoinCanBuy", &SkinShopItem::textCoinCanBuy);
}

ZELVANE_COMPONENT(PopupShop) {
  AddPopupFields(fields);
  fields.Add("CurrentShopState", &PopupShop::CurrentShopState)
      .Add("skinShopItemPrefab", &PopupShop::skinShopItemPrefab)
      .Add("content", &PopupShop::content)
      .Add("coinVideo", &PopupShop::coinVideo);
}

ZELVANE_COMPONENT(Switcher) {
  // Switch is a data member here; SwitchSetting.Switch, registered further down, is a method of
  // another class.
  fields.Add("SettingType", &Switcher::SettingType)
      .Add("On", &Switcher::On)
      .Add("Off", &Switcher::Off)
      .Add("Switch", &Switcher::Switch)
      .Add("OffPos", &Switcher::OffPos)
      .Add("OnPos", &Switcher::OnPos)
      .Add("SwitchText", &Switcher::SwitchText)
      .Add("TimeSwitching", &Switcher::TimeSwitching);
}

ZELVANE_COMPONENT(SwitchSetting) { fields.Add("isActive", &SwitchSetting::isActive); }

// The next two blocks add no fields of their own, but they give each popup a table holding the
// shared popup fields.
ZELVANE_COMPONENT(PopupSetting) { AddPopupFields(fields); }
ZELVANE_COMPONENT(PopupLogin) { AddPopupFields(fields); }

ZELVANE_COMPONENT(PopupDebug) {
  AddPopupFields(fields);
  fields.Add("SetLevel", &PopupDebug::SetLevel)
      .Add("SetCoin", &PopupDebug::SetCoin)
      .Add("ToggleTesting", &PopupDebug::ToggleTesting);
}

ZELVANE_COMPONENT(PopupAds) { AddPopupFields(fields); }

namespace {

// Handler names follow the pattern Class.Method, which keeps equal method names in different
// classes apart. The compiler checks the method pointer but not the text, so a misspelled name
// still builds. DailyRewardItem, PopupSetting and PopupLogin have no handlers here.
void RegisterButtonMethods() {
  using Engine::UI::InvokableMethods;
  InvokableMethods::Register<PopupDailyReward>("PopupDailyReward.OnClickBtnClaimX5Video",
                                               &PopupDailyReward::OnClickBtnClaimX5Video);
  InvokableMethods::Register<PopupDailyReward>("PopupDailyReward.OnClickBtnClaim", &PopupDailyReward::OnClickBtnClaim);
  InvokableMethods::Register<PopupDailyReward>("PopupDailyReward.OnClickNextDay", &PopupDailyReward::OnClickNextDay);
  InvokableMethods::Register<PopupShop>("PopupShop.OnClickActiveStatePlayer", &PopupShop::OnClickActiveStatePlayer);
  InvokableMethods::Register<PopupShop>("PopupShop.OnClickAdsReward", &PopupShop::OnClickAdsReward);
  // The four skin handlers belong to the shop item, not to PopupShop, so a button that uses them
  // must target the item itself.
  InvokableMethods::Register<SkinShopItem>("SkinShopItem.OnClickSelectSkin", &SkinShopItem::OnClickSelectSkin);
  InvokableMethods::Register<SkinShopItem>("SkinShopItem.OnClickBuySkin", &SkinShopItem::OnClickBuySkin);
  InvokableMethods::Register<SkinShopItem>("SkinShopItem.OnClickAdsSkin", &SkinShopItem::OnClickAdsSkin);
  InvokableMethods::Register<SkinShopItem>("SkinShopItem.OnClickUnlockLevelSkin", &SkinShopItem::OnClickUnlockLevelSkin);
  InvokableMethods::Register<Switcher>("Switcher.Switching", &Switcher::Switching);
  InvokableMethods::Register<SwitchSetting>("SwitchSetting.Switch", &SwitchSetting::Switch);
  InvokableMethods::Register<PopupDebug>("PopupDebug.OnClickAccept", &PopupDebug::OnClickAccept);
  InvokableMethods::Register<PopupDebug>("PopupDebug.ChangeTestingState", &PopupDebug::ChangeTestingState);
  InvokableMethods::Register<PopupDebug>("PopupDebug.OnClickFPSBtn", &PopupDebug::OnClickFPSBtn);
  InvokableMethods::Register<PopupAds>("PopupAds.OnClickBtnShowInterstitialAds", &PopupAds::OnClickBtnShowInterstitialAds);
  InvokableMethods::Register<PopupAds>("PopupAds.OnClickBtnShowRewardAds", &PopupAds::OnClickBtnShowRewardAds);
}

}  // namespace

// A new menu component takes two steps: a field block above and a line here. If buttons call its
// methods, those need entries in RegisterButtonMethods as well.
void RegisterMenuComponents() {
  ZELVANE_USE_COMPONENT(DailyRewardItem);
  ZELVANE_USE_COMPONENT(PopupDailyReward);
  ZELVANE_USE_COMPONENT(SkinShopItem);
  ZELVANE_USE_COMPONENT(PopupShop);
  ZELVANE_USE_COMPONENT(Switcher);
  ZELVANE_USE_COMPONENT(SwitchSetting);
  ZELVANE_USE_COMPONENT(PopupSetting);
  ZELVANE_USE_COMPONENT(PopupLogin);
  ZELVANE_USE_COMPONENT(PopupDebug);
  ZELVANE_USE_COMPONENT(PopupAds);
  // A static local is initialised once per run, so calling this function again does not register
  // the handlers twice. The comma expression runs the registration and then yields true as the
  // stored value; the cast after it only keeps the compiler from warning about an unused variable.
  static const bool methods = (RegisterButtonMethods(), true);
  (void)methods;
}
