/*
 * Null-tolerant shortcuts for the menus: a missing controller, popup, sound player or object makes
 * a call do nothing or answer false.
 */
#include "game/popups/menus/menu_helpers.h"

#include "game/popups/popup_controller.h"
#include "game/popups/screens/popup_home.h"
#include "game/services/sound/sound_controller.h"

namespace MenuHelpers {

// A home popup that exists but is hidden or disabled counts as not open.
bool IsHomeOpen() {
  PopupController* popups = PopupController::Instance();
  PopupHome* home = popups != nullptr ? popups->Get<PopupHome>() : nullptr;
  return home != nullptr && home->isActiveAndEnabled();
}

void PlayFX(SoundType type) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayFX(type);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace MenuHelpers
