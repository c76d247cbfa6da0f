/*
 * Connects the screen classes to loaded content by name. The ZELVANE_COMPONENT blocks list the
 * members that content can fill, each under a string key, and RegisterButtonMethods gives the
 * click handlers names such as "PopupHome.OnClickStart". RegisterScreenComponents brings both
 * together: it names every component described here and then registers the handlers once. A new
 * screen component therefore needs a block and a line in that function, and its buttons need their
 * own entries.
 */
#include "game/popups/screens/screens_registration.h"

#include "game/popups/popup_registration.h"
#include "game/popups/screens/coin_display.h"
#include "game/popups/screens/popup_gift.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "game/popups/screens/popup_lose.h"
#include "game/popups/screens/popup_win.h"
#include "game/popups/screens/ui_effects.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/object_codecs.h"
#include "platform/ui/invokable_methods.h"

// TypeGift is described by an overload of DescribeFields rather than a component block. The header
// declares it so that code elsewhere can find the overload.
void DescribeFields(Engine::FieldTable<TypeGift>& fields) { fields.Add("Id", &TypeGift::Id).Add("Gift", &TypeGift::Gift); }

ZELVANE_COMPONENT(CoinTotal) { fields.Add("currencyTotal", &CoinTotal::currencyTotal); }

ZELVANE_COMPONENT(CurrencyCounter) {
  fields.Add("CurrencyAmountText", &CurrencyCounter::CurrencyAmountText)
      .Add("StepCount", &CurrencyCounter::StepCount)
      .Add("DelayTime", &CurrencyCounter::DelayTime)
      .Add("CurrencyGenerate", &CurrencyCounter::CurrencyGenerate);
}

ZELVANE_COMPONENT(CurrencyGenerate) {
  // The keys are plain strings, separate from the member names after them. Renaming a member
  // leaves its key valid, while changing a key cuts off content written with the old one.
  fields.Add("overlay", &CurrencyGenerate::overlay)
      .Add("coinPrefab", &CurrencyGenerate::coinPrefab)
      .Add("from", &CurrencyGenerate::from)
      .Add("to", &CurrencyGenerate::to)
      .Add("numberCoin", &CurrencyGenerate::numberCoin)
      .Add("delay", &CurrencyGenerate::delay)
      .Add("durationNear", &CurrencyGenerate::durationNear)
      .Add("durationTarget", &CurrencyGenerate::durationTarget)
      .Add("easeNear", &CurrencyGenerate::easeNear)
      .Add("easeTarget", &CurrencyGenerate::easeTarget)
      .Add("scale", &CurrencyGenerate::scale);
}

ZELVANE_COMPONENT(UIEffect) {
  // Only the settings of the effect are listed. The saved scale and position are missing on
  // purpose, since Awake reads them from the transform.
  fields.Add("UIEffectType", &UIEffect::UIEffectType)
      .Add("PlayOnAwake", &UIEffect::PlayOnAwake)
      .Add("Time", &UIEffect::Time)
      .Add("FromScale", &UIEffect::FromScale)
      .Add("Strength", &UIEffect::Strength)
      .Add("MoveType", &UIEffect::MoveType)
      .Add("FromPosition", &UIEffect::FromPosition)
      .Add("DirectionType", &UIEffect::DirectionType)
      .Add("Offset", &UIEffect::Offset);
}

// CurrentScale is not a field here: Awake takes it from the object's own scale, and the same goes
// for EffectZoomInOut below.
ZELVANE_COMPONENT(EffectAppear) { fields.Add("TimeScale", &EffectAppear::TimeScale).Add("EaseType", &EffectAppear::EaseType); }

ZELVANE_COMPONENT(EffectZoomInOut) {
  fields.Add("TimeDelay", &EffectZoomInOut::TimeDelay)
      .Add("SizeScale", &EffectZoomInOut::SizeScale)
      .Add("TimeScale", &EffectZoomInOut::TimeScale);
}

// An empty block still describes the component; it merely has no members to fill.
ZELVANE_COMPONENT(DebugGameObject) {}
ZELVANE_COMPONENT(CameraUIController) {}

// Each popup block starts with AddPopupFields, which adds the fields shared by popups; a popup's
// own fields come after it.
ZELVANE_COMPONENT(PopupHome) { AddPopupFields(fields); }

ZELVANE_COMPONENT(PopupInGame) {
  AddPopupFields(fields);
  fields.Add("LevelText", &PopupInGame::LevelText).Add("LevelTypeText", &PopupInGame::LevelTypeText);
}

// Has no settings: the button it controls is found with GetComponent on the same object.
ZELVANE_COMPONENT(ButtonInGame) {}

// The key "BoderLight" is spelled like the member, and both the key and the content must keep that
// spelling to match.
ZELVANE_COMPONENT(AreaItem) { fields.Add("MultiBonus", &AreaItem::MultiBonus).Add("BoderLight", &AreaItem::BoderLight); }

// CurrentAreaItem is left out because the arrow's trigger events set it during play.
ZELVANE_COMPONENT(BonusArrowHandler) {}

ZELVANE_COMPONENT(PopupWin) {
  AddPopupFields(fields);
  // Only references to scene parts are listed. TotalMoney, percent and isReceiveGift change at run
  // time and do not come from content.
  fields.Add("BonusArrowHandler", &PopupWin::BonusArrowHandler)
      .Add("BtnRewardAds", &PopupWin::BtnRewardAds)
      .Add("BtnTapToContinue", &PopupWin::BtnTapToContinue)
      .Add("ProcessBar", &PopupWin::ProcessBar)
      .Add("TextPercentGift", &PopupWin::TextPercentGift)
      .Add("Gift", &PopupWin::Gift);
}

ZELVANE_COMPONENT(PopupLose) { AddPopupFields(fields); }

ZELVANE_COMPONENT(PopupGift) {
  AddPopupFields(fields);
  fields.Add("btnGetGift", &PopupGift::btnGetGift)
      .Add("btnNoThank", &PopupGift::btnNoThank)
      .Add("textCoin", &PopupGift::textCoin)
      .Add("coinGift", &PopupGift::coinGift)
      .Add("PlayerGift", &PopupGift::PlayerGift)
      .Add("listPlayerGift", &PopupGift::listPlayerGift);
}

namespace {

// Each entry pairs a "Class.Method" string with a member function, so a button can name its
// handler as text. The compiler does not compare the string with the method, so a renamed handler
// needs its key checked by hand.
void RegisterButtonMethods() {
  using Engine::UI::InvokableMethods;
  InvokableMethods::Register<PopupHome>("PopupHome.OnClickStart", &PopupHome::OnClickStart);
  InvokableMethods::Register<PopupHome>("PopupHome.OnClickDebug", &PopupHome::OnClickDebug);
  InvokableMethods::Register<PopupHome>("PopupHome.OnClickSetting", &PopupHome::OnClickSetting);
  InvokableMethods::Register<PopupHome>("PopupHome.OnClickDailyReward", &PopupHome::OnClickDailyReward);
  InvokableMethods::Register<PopupHome>("PopupHome.OnClickShop", &PopupHome::OnClickShop);
  InvokableMethods::Register<PopupHome>("PopupHome.OnClickTestAds", &PopupHome::OnClickTestAds);
  // Only the click handlers are listed; Setup, HideUI and RestartLevel are called from code and
  // have no name here.
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickHome", &PopupInGame::OnClickHome);
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickReplay", &PopupInGame::OnClickReplay);
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickPrevious", &PopupInGame::OnClickPrevious);
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickSkip", &PopupInGame::OnClickSkip);
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickLevelA", &PopupInGame::OnClickLevelA);
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickLevelB", &PopupInGame::OnClickLevelB);
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickLose", &PopupInGame::OnClickLose);
  InvokableMethods::Register<PopupInGame>("PopupInGame.OnClickWin", &PopupInGame::OnClickWin);
  // GetRewardAds is not offered to buttons. It pays without looking at IgnoresPresses, so presses
  // have to come through OnClickAdsReward.
  InvokableMethods::Register<PopupWin>("PopupWin.OnClickAdsReward", &PopupWin::OnClickAdsReward);
  InvokableMethods::Register<PopupWin>("PopupWin.OnClickContinue", &PopupWin::OnClickContinue);
  InvokableMethods::Register<PopupLose>("PopupLose.OnClickReplay", &PopupLose::OnClickReplay);
  InvokableMethods::Register<PopupLose>("PopupLose.OnClickReturnHome", &PopupLose::OnClickReturnHome);
  InvokableMethods::Register<PopupGift>("PopupGift.OnClickWatchAds", &PopupGift::OnClickWatchAds);
  InvokableMethods::Register<PopupGift>("PopupGift.OnClickNoThank", &PopupGift::OnClickNoThank);
}

}  // namespace

void RegisterScreenComponents() {
  // The list repeats the component blocks above one for one.
  ZELVANE_USE_COMPONENT(CoinTotal);
  ZELVANE_USE_COMPONENT(CurrencyCounter);
  ZELVANE_USE_COMPONENT(CurrencyGenerate);
  ZELVANE_USE_COMPONENT(UIEffect);
  ZELVANE_USE_COMPONENT(EffectAppear);
  ZELVANE_USE_COMPONENT(EffectZoomInOut);
  ZELVANE_USE_COMPONENT(DebugGameObject);
  ZELVANE_USE_COMPONENT(CameraUIController);
  ZELVANE_USE_COMPONENT(PopupHome);
  ZELVANE_USE_COMPONENT(PopupInGame);
  ZELVANE_USE_COMPONENT(ButtonInGame);
  ZELVANE_USE_COMPONENT(AreaItem);
  ZELVANE_USE_COMPONENT(BonusArrowHandler);
  ZELVANE_USE_COMPONENT(PopupWin);
  ZELVANE_USE_COMPONENT(PopupLose);
  ZELVANE_USE_COMPONENT(PopupGift);
  // A local static is initialised once, so a repeated call does not register the button methods
  // again. The comma expression runs the void function and yields true as the value to store.
  static const bool methods = (RegisterButtonMethods(), true);
  (void)methods;
}
