// Patrolling creatures: the base walks back and forth around its start position at half its speed, facing its
// walking direction; the bat flies horizontally or vertically and knocks the character off the tray; the spider
// walks between jumps; the bird calls out when a level starts.
#pragma once

#include <any>
#include <cstdint>

#include "game/gameplay/core/event_name.h"
#include "game/gameplay/creatures/animator_component.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/assets/field_codec.h"
#include "platform/engine/ref.h"

class Enemy : public Engine::MonoBehaviour {
public:
  float leftLimit = 0.0f;
  float rightLimit = 0.0f;
  bool left = false;  // false: walking towards -x
  float localScaleZ = 1.0f;
  float rangePosition = 2.0f;  // half-width of the patrol (the editor allows 0 to 2)
  float moveSpeed = 1.0f;

  void Start() override;
  void Update() override;
  // One frame of horizontal movement.
  virtual void MoveDefault();

protected:
  // The patrol's start step: limits around the start position and the depth scale.
  void StartPatrol();
  // Turns at the patrol's bounds.
  void TestBounds();
};

// The bat's values are stored in level templates: 0 patrols horizontally, 1 moves vertically.
enum class ETypeMove : std::int32_t { EMoveVertical = 0, EMoveHorizontal = 1 };
ZELVANE_ENUM(ETypeMove, {"EMoveVertical", ETypeMove::EMoveVertical}, {"EMoveHorizontal", ETypeMove::EMoveHorizontal})

class Bat : public Enemy {
public:
  ETypeMove typemove = ETypeMove::EMoveVertical;
  bool isHit = false;
  float topLimit = 0.0f;     // the lower bound (y - range)
  float bottomLimit = 0.0f;  // the upper bound (y + range)
  bool down = false;         // false: moving towards -y
  float rangeYPosition = 2.0f;
  Engine::Ref<Engine::GameObject> Blood;

  void Start() override;
  void Update() override;
  void MoveDefault() override;
  void OnCollisionEnter(Engine::Collision& collision) override;
};

class Depacito_Spider : public Enemy {
public:
  bool isMoveLeft = false;
  bool isMoveRight = false;
  bool isMove = false;
  Engine::Ref<Engine::GameObject> model;
  Engine::Ref<AnimatorComponent> animator;

  void Start() override;
  void MoveDefault() override;
  // Stands, plays "Fly" and walks again once that clip has played through.
  void Jump();
};

class FlappyBird : public Enemy {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnStartGame(Pattern::Observer::EventName, const std::any&);
};
