// The stillness loss: after the release, a character slower than 0.5 units per second for more than 2 seconds
// loses the level.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "platform/engine/component.h"

class CheckImmovability : public Engine::MonoBehaviour {
public:
  static constexpr float StillSpeed = 0.5f;

  bool isCheck = false;
  float timeCount = 0.0f;
  float timeCheck = 2.0f;

  void CheckVelocity();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void OnReleaseHandEvent(Pattern::Observer::EventName name, const std::any& data);
};
