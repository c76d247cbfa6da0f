// Creatures that leave: the tentacle creature flies up once the line is drawn; the attacking creature flies up
// as soon as it sees the character on either side.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "game/gameplay/creatures/animator_component.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class MrTentacle : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> Model;
  Engine::Ref<AnimatorComponent> animator;
  float timeMove = 5.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void OnCompleteDraw(Pattern::Observer::EventName, const std::any&);
};
