// Objects that move on their own without a path: a bobbing (optionally spinning) object and a rotating one.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/vector3.h"

class BounceGameObject : public Engine::MonoBehaviour {
public:
  bool IsRotate = false;
  float DegreesPerSecond = 15.0f;
  float Amplitude = 0.5f;  // world units
  float Frequency = 1.0f;  // one full bob every 2 / Frequency seconds
  Engine::Vector3 posOffset{};
  Engine::Vector3 tempPos{};

  void Start() override;
  void FixedUpdate() override;
};

class RotateGameObject : public Engine::MonoBehaviour {
public:
  float Speed = 1.0f;  // 90 degrees per second per unit (the editor allows 0.1 to 100)
  bool IsRotationX = false;
  bool IsRotationY = false;
  bool IsRotationZ = false;

  void FixedUpdate() override;
};
