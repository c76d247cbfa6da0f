// Finds a leaderboard popup the way the leaderboard screens reach each other: the first one of the class below the
// game's popup registry object, inactive ones included. The registry makes its popups under the canvas it is given,
// which a scene may keep beside the registry rather than below it, so that canvas is searched as well.
#pragma once

#include "game/popups/popup_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

template <class P>
P* FindRegistryPopup() {
  PopupController* registry = PopupController::Instance();
  if (registry == nullptr) return nullptr;
  if (P* popup = registry->gameObject()->GetComponentInChildren<P>(true)) return popup;
  Engine::Transform* canvas = registry->CanvasTransform.Get();
  return canvas != nullptr ? canvas->gameObject()->GetComponentInChildren<P>(true) : nullptr;
}
