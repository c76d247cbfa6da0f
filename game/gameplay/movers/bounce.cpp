// Bobbing and rotating objects, advanced every physics step.
#include "game/gameplay/movers/bounce.h"

#include <cmath>
#include <numbers>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void BounceGameObject::Start() { posOffset = transform()->position(); }

void BounceGameObject::FixedUpdate() {
  Engine::Transform* t = transform();
  if (IsRotate) {
    t->Rotate(Engine::Vector3{0.0f, Engine::Time::fixedDeltaTime() * DegreesPerSecond, 0.0f}, Engine::Space::World);
  }
  tempPos = posOffset;
  tempPos.y += Amplitude * std::sin(Engine::Time::fixedTime() * std::numbers::pi_v<float> * Frequency);
  t->SetPosition(tempPos);
}

void RotateGameObject::FixedUpdate() {
  Engine::Transform* t = transform();
  const float degrees = Engine::Time::fixedDeltaTime() * 90.0f * Speed;
  // Each turn is about the object's own axis as the previous turn left it, around its own position.
  if (IsRotationX) t->Rotate(t->right(), degrees, Engine::Space::World);
  if (IsRotationY) t->Rotate(t->up(), degrees, Engine::Space::World);
  if (IsRotationZ) t->Rotate(t->forward(), degrees, Engine::Space::World);
}
