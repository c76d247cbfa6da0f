// GDPRHelper: the component behind the consent panel. Its buttons store the player's answer under
// "gdpr_npa_key" (-1 no answer, 0 accepted, 1 closed) or open the privacy-policy page. While its object is
// active the panel is drawn over the window and taps on its three buttons are handled here.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/math/rect.h"

namespace Zelvane::Monetization {

class GDPRHelper : public Engine::MonoBehaviour {
public:
  static constexpr const char* GDPR_NPA_KEY = "gdpr_npa_key";

  static int GetValueGDPR();
  static bool CheckStatusGDPR();
  static void ClearStatusGDPR();

  void OnButtonAcceptPressed();
  void OnButtonClosePressed();
  void OnButtonPrivacyPolicyPressed();

  // The buttons' screen rectangles (pixels, origin bottom-left) for a screen of this size.
  static Engine::Rect AcceptButtonRect(int screenWidth, int screenHeight);
  static Engine::Rect CloseButtonRect(int screenWidth, int screenHeight);
  static Engine::Rect PrivacyButtonRect(int screenWidth, int screenHeight);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  std::uint64_t pass_ = 0;
};

}  // namespace Zelvane::Monetization
