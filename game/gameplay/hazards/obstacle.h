// Solid hazards: the base knocks the character off the tray once; the bomb then blows up and loses the level;
// the cannon knocks too and shoots bullets along its line of fire while the character stands in it.
#pragma once

#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector3.h"

class Obstacle : public Engine::MonoBehaviour {
public:
  bool isHit = false;

  void OnCollisionEnter(Engine::Collision& collision) override;
};

class Bomb : public Obstacle {
public:
  Engine::Ref<Engine::GameObject> fxExploxe;

  void OnCollisionEnter(Engine::Collision& collision) override;
};

class BulletCanon : public Obstacle {
public:
  bool isAttack = false;  // flying
  float speedBullet = 0.0f;
  Engine::Ref<Engine::GameObject> fxExploxe;
  Engine::Ref<Engine::GameObject> bulletRender;

  void StartAttack(float speedMove);
  void Update() override;
  void OnCollisionEnter(Engine::Collision& collision) override;
};

class Canon : public Obstacle {
public:
  Engine::TemplateRef<BulletCanon> Bullet;
  Engine::Ref<Engine::Transform> BulletPos;
  float speedBullet = 10.0f;
  float timeReloadBullet = 1.0f;  // seconds
  Engine::Vector3 direction{};
  bool startAttack = false;  // reloading

  void Start() override;
  void FixedUpdate() override;

private:
  void Fire();
};
