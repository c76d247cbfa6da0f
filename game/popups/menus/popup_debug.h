// The developer popup (jump to a level, set the coin total, developer flag, FPS counter) and the ad-choice test
// popup (an interstitial under the usual pacing, or a rewarded ad worth 500 coins).
#pragma once

#include "game/popups/popup.h"
#include "platform/engine/ref.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

// OnEnable is defined here so the class has no key function: the home screen opens it by type without linking
// this library.
class PopupDebug : public Popup {
public:
  Engine::Ref<Engine::UI::InputField> SetLevel;
  Engine::Ref<Engine::UI::InputField> SetCoin;
  Engine::Ref<Engine::UI::Toggle> ToggleTesting;

  void OnEnable() override { ShowTestingState(); }

  void OnClickAccept();
  void ChangeTestingState();
  void OnClickFPSBtn();

private:
  void ShowTestingState();
};

// The overrides are defined here for the same reason as PopupDebug's.
class PopupAds : public Popup {
public:
  static constexpr int RewardCoins = 500;

  void BeforeShow() override { ShowBanner(); }
  void BeforeHide() override { HideBanner(); }

  void OnClickBtnShowInterstitialAds();
  void OnClickBtnShowRewardAds();

private:
  static void ShowBanner();
  static void HideBanner();
};
