// A tutorial panel: shown by the line drawer at the start of the first levels, hidden at the first touch.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class Turtorial : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> Turto;
  bool isinit = false;

  // Shows the panel and remembers that it has been shown.
  void Init();
  // Hides the panel once it has been shown at least once.
  void HideTutorial();

  void OnEnable() override;
  void OnDisable() override;

private:
  void OnStartDrawEvent(Pattern::Observer::EventName name, const std::any& data);
};
