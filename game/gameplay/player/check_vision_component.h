// A sensor creatures use to see the character: level rays to the left or right.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

class CheckVisionComponent : public Engine::MonoBehaviour {
public:
  float distane = 2.0f;
  int layerMark = 0;
  Engine::Vector3 direction{};
  Engine::Vector3 checkPoint{};
  Engine::RaycastHit hit;

  // Casts a ray along the world right (or left) from the sensor raised by offsetY; the character's object when
  // the first hit belongs to it (the hit object or one of its parents carries a PlayerController), else null.
  Engine::GameObject* CheckVision(bool isRight, float offsetY);
  Engine::GameObject* CheckVisionRight(float offsetY) { return CheckVision(true, offsetY); }
  Engine::GameObject* CheckVisionLeft(float offsetY) { return CheckVision(false, offsetY); }
  // A 2D ray along the sensor's right, from half its up direction, `dis` long against layerMark; the hit
  // object when its tag is `tag`.
  Engine::GameObject* CheckVision(float dis, const std::string& tag);
  void Stop() {}
};
