// The tutorial hand of the first level: slides over and over from the start to the end of the hint line until
// the first touch.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector3.h"

class HandTurtorial : public Engine::MonoBehaviour {
public:
  static constexpr float SlideSeconds = 1.5f;

  Engine::Ref<Engine::GameObject> Hand;
  Engine::Vector3 end{};

  void OnEnable() override;
  void OnDisable() override;

private:
  void GetDataTurtorialEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnStartGameEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnStartDrawEvent(Pattern::Observer::EventName name, const std::any& data);
};
