// Solid hazards that cut: the spinning saw, a bloody obstacle, a spike trap (which only arms itself by killing
// during play) and the ice wall.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class ChainSaw : public Engine::MonoBehaviour {
public:
  float rotateSpeed = 1.0f;  // degrees per second about its own z axis
  Engine::Ref<Engine::GameObject> Blood;
  bool isHit = false;

  void FixedUpdate() override;
  void OnCollisionEnter(Engine::Collision& collision) override;
};

class BloodObstacle : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> Blood;
  bool isHit = false;

  void OnCollisionEnter(Engine::Collision& collision) override;
};

class Trap : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> Blood;
  bool isHit = false;

  void OnCollisionEnter(Engine::Collision& collision) override;
};

class IceWall : public Engine::MonoBehaviour {
public:
  void OnCollisionEnter(Engine::Collision& collision) override;
};
