// The home screen between levels: start, settings, daily reward, shop and the two developer entries.
#pragma once

#include "game/popups/popup.h"

class PopupHome : public Popup {
public:
  void BeforeShow() override;
  void BeforeHide() override;

  void OnClickStart();
  void OnClickDebug();
  void OnClickSetting();
  void OnClickDailyReward();
  void OnClickShop();
  void OnClickTestAds();
};
