// Small steps the menus share: the home-screen test, one-shot sounds and showing optional objects.
#pragma once

#include "game/data/config_types.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace MenuHelpers {

// The home popup is registered, active and enabled (the menus were opened from it, not over a level).
bool IsHomeOpen();
void PlayFX(SoundType type);
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active);
// Shows or hides the object a component sits on; nothing when the reference is empty.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

}  // namespace MenuHelpers
