// Detaches the character from the tray at the first release and hands it to physics.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

class HandController : public Engine::MonoBehaviour {
public:
  bool isReleaseHand = false;
  // The character's parent after the release (an object of the level, so the character goes with the level).
  Engine::Ref<Engine::Transform> _parent;

  void OnEnable() override;
  void OnDisable() override;

private:
  void OnReleaseHandEvent(Pattern::Observer::EventName name, const std::any& data);
};
