// Area hazards (triggers): the base drops the character from the tray; barbed wire also kills once, fire burns
// and kills, lava only drops, water drops and splashes.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class ObstacleTrigger : public Engine::MonoBehaviour {
public:
  void OnTriggerEnter(Engine::Collider& other) override;
};

class BarbedWire : public ObstacleTrigger {
public:
  Engine::Ref<Engine::GameObject> Blood;
  bool isHit = false;

  void OnTriggerEnter(Engine::Collider& other) override;
};

class FireElement : public ObstacleTrigger {
public:
  void OnTriggerEnter(Engine::Collider& other) override;
};

class LavaSurface : public ObstacleTrigger {};

class WaterSurface : public ObstacleTrigger {
public:
  Engine::Ref<Engine::GameObject> WaterEffect;

  void OnTriggerEnter(Engine::Collider& other) override;
};
