// The lose popup: replay the same level or go home.
#pragma once

#include "game/popups/popup.h"

class PopupLose : public Popup {
public:
  void BeforeShow() override;
  void BeforeHide() override;
  void OnClickReplay();
  void OnClickReturnHome();
};
