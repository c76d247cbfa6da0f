// The popups that add nothing or almost nothing to the base: the background and the currency overlay.
#pragma once

#include "game/popups/popup.h"

class PopupBackground : public Popup {};

class PopupUI : public Popup {
public:
  // Adds 100 coins (bound to a developer control in the template).
  void Debugging();
};
