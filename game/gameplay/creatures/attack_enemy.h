// A creature that flies away the moment it sees the character to its left or right.
#pragma once

#include "game/gameplay/player/check_vision_component.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class AttackEnemy : public Engine::MonoBehaviour {
public:
  float offsetCheck = 2.0f;  // height of the sight line above the creature
  float attackRange = 0.0f;  // kept for templates; the sight has no length limit
  Engine::Ref<CheckVisionComponent> checkVision;
  Engine::Ref<Engine::GameObject> targetCheckRight;
  Engine::Ref<Engine::GameObject> targetCheckLeft;
  bool isAttack = false;

  void FixedUpdate() override;
};
