// Patrols of the creatures.
#include "game/gameplay/creatures/enemy.h"

#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/creatures/extension.h"
#include "game/gameplay/creatures/game_link.h"
#include "platform/async/coroutines.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_types.h"

using Pattern::Observer::EventName;

// Moves the patrolling creatures frame by frame around the place where they started. Start derives
// the limits from the position and rangePosition; each Update then settles the direction against
// them before taking one step, so Start has to run first. The spider replaces only the step, while
// the bat also has its own Update that picks the axis. The bus links them to the game: the bat
// raises an event when it hits the character, and the bird listens for the start of a level.
void Enemy::StartPatrol() {
  const float x = transform()->position().x;
  leftLimit = x - rangePosition;
  rightLimit = x + rangePosition;
  localScaleZ = transform()->localScale().z;
}

void Enemy::Start() { StartPatrol(); }

// The direction changes only beyond a limit and holds in between: started at x = 3 with range 2,
// the creature turns towards +x below 1 and keeps going until it is above 5.
void Enemy::TestBounds() {
  const float x = transform()->position().x;
  if (x < leftLimit) left = true;
  if (x > rightLimit) left = false;
}

void Enemy::Update() {
  TestBounds();
  MoveDefault();
}

// A true left means heading for +x. With moveSpeed 1 and a frame of 0.02 seconds the step is 0.01.
// The scale is set from the stored start value rather than negated in place, which would flip it
// every frame.
void Enemy::MoveDefault() {
  Engine::Transform* t = transform();
  const float step = Engine::Time::deltaTime() * moveSpeed * 0.5f;
  Engine::Vector3 position = t->position();
  Engine::Vector3 scale = t->localScale();
  if (left) {
    position.x += step;
    scale.z = -localScaleZ;
  } else {
    position.x -= step;
    scale.z = localScaleZ;
  }
  t->SetPosition(position);
  t->SetLocalScale(scale);
}

// ---- Bat ----

void Bat::Start() {
  StartPatrol();
  const float y = transform()->position().y;
  topLimit = y - rangeYPosition;
  bottomLimit = y + rangeYPosition;
  GameLink::PlayFX(SoundType::FlappyBirdFly);
}

void Bat::Update() {
  switch (typemove) {
    // Only y changes here, and the x limits are not tested. A true down means heading for +y: from
    // y = 1 with range 2, the bat turns upwards below -1 and back above 3.
    case ETypeMove::EMoveHorizontal: {
      Engine::Transform* t = transform();
      Engine::Vector3 position = t->position();
      if (position.y < topLimit) down = true;
      if (position.y > bottomLimit) down = false;
      const float step = Engine::Time::deltaTime() * moveSpeed * 0.5f;
      position.y += down ? step : -step;
      t->SetPosition(position);
      break;
    }
    case ETypeMove::EMoveVertical:
      TestBounds();
      MoveDefault();
      break;
    default:
      break;
  }
}

// Takes the same step as the base but leaves the scale alone, so the bat does not turn round.
void Bat::MoveDefault() {
  Engine::Transform* t = transform();
  Engine::Vector3 position = t->position();
  const float step = Engine::Time::deltaTime() * moveSpeed * 0.5f;
  position.x += left ? step : -step;
  t->SetPosition(position);
}

void Bat::OnCollisionEnter(Engine::Collision& collision) {
  // Once isHit is set, later contacts end here, so one bat raises the event once.
  if (isHit || !GameLink::IsPlayerTagged(collision.gameObject())) return;
  const Engine::Vector3 at = collision.gameObject()->transform()->position();
  GameLink::ShowEffect(Blood.Get(), &at);
  GameLink::PlayFX(SoundType::FlappyBirdHit);
  GameLink::Raise(EventName::OnReleaseHand, this);
  isHit = true;
}

// ---- Spider ----

void Depacito_Spider::Start() {
  StartPatrol();
  if (model) animator = model->GetComponent<AnimatorComponent>();
  // The first jump comes after 2 seconds, then one every 6. Only a completed jump sets isMove, so
  // with its default of false the spider stands still until the first one ends.
  Engine::InvokeRepeating(this, [this] { Jump(); }, 2.0f, 6.0f);
}

void Depacito_Spider::MoveDefault() {
  if (!isMove) return;
  float factor;
  if (left) {
    // The two flags remember which walk is playing, so the cross-fade starts on a change of
    // direction and not on every frame.
    if (!isMoveLeft && animator) animator->PlayAnimation("Move_Left", -1, 0.25f);
    isMoveLeft = true;
    isMoveRight = false;
    factor = 0.5f;
  } else {
    if (!isMoveRight && animator) animator->PlayAnimation("Move_Right", -1, 0.25f);
    isMoveRight = true;
    isMoveLeft = false;
    factor = -0.5f;
  }
  Engine::Vector3 position = transform()->position();
  position.x += Engine::Time::deltaTime() * moveSpeed * factor;
  transform()->SetPosition(position);
}

void Depacito_Spider::Jump() {
  isMove = false;
  std::optional<Engine::AnimationClip> clip;
  if (animator) clip = animator->PlayAnimation("Fly", -1, 0.25f);
  // The wait outlives nothing: a spider destroyed meanwhile is left alone.
  Extension::OnCompleted(clip, [self = Engine::Ref<Depacito_Spider>(this)] {
    if (Depacito_Spider* spider = self.Get()) {
      spider->isMove = true;
      // With both flags cleared, the next step starts a walking animation again in place of "Fly".
      spider->isMoveLeft = false;
      spider->isMoveRight = false;
    }
  });
}

// ---- Bird ----

void FlappyBird::OnEnable() {
  EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(this, &FlappyBird::OnStartGame));
}

void FlappyBird::OnDisable() {
  // A delegate built anew from the same object and method equals the one added in OnEnable, so
  // none has to be stored.
  EventDispatcher::RemoveListener(EventName::OnStartGame, EventCallback(this, &FlappyBird::OnStartGame));
}

void FlappyBird::OnStartGame(EventName, const std::any&) { GameLink::PlayFX(SoundType::FlappyBirdFly); }
