// Solid hazards and the cannon.
#include "game/gameplay/hazards/obstacle.h"

#include "game/gameplay/creatures/game_link.h"
#include "platform/assets/template_instantiate.h"
#include "platform/async/coroutines.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using Pattern::Observer::EventName;

// Turns collisions into game events, sounds and effects. The base handler raises OnReleaseHand
// once and then stays silent while isHit is set; Bomb runs it first and adds its own blast, while
// BulletCanon replaces it entirely. Canon looks for the player along a ray in FixedUpdate, using
// the direction that Start took from its scale, and Fire spawns a bullet that moves itself in
// Update until a collision stops it.
void Obstacle::OnCollisionEnter(Engine::Collision& collision) {
  if (isHit || !GameLink::IsPlayerTagged(collision.gameObject())) return;
  isHit = true;
  GameLink::Raise(EventName::OnReleaseHand, this);
  if (gameObject()->CompareTag("Enemy")) GameLink::PlayFX(SoundType::FlappyBirdHit);
}

void Bomb::OnCollisionEnter(Engine::Collision& collision) {
  Obstacle::OnCollisionEnter(collision);
  if (!GameLink::IsPlayerTagged(collision.gameObject())) return;
  // An active blast marks the bomb as already exploded, so a further contact repeats neither the
  // sound nor the events.
  if (fxExploxe && fxExploxe->activeSelf()) return;
  GameLink::PlayFX(SoundType::BombExploxe);
  GameLink::ShowEffect(fxExploxe.Get(), nullptr);
  gameObject()->SetActive(false);
  GameLink::Raise(EventName::OnBurnerPlayer, this);
  if (GameLink::IsPlaying()) GameLink::Raise(EventName::OnLoseGame, this);
}

// ---- Bullet ----

void BulletCanon::StartAttack(float speedMove) {
  isAttack = true;
  speedBullet = speedMove;
}

void BulletCanon::Update() {
  if (!isAttack) return;
  Engine::Transform* t = transform();
  // Scaling by the frame time keeps the speed independent of the frame rate: speed 10 over a 0.02
  // s frame moves 0.2 units.
  t->SetPosition(t->position() + t->right() * (speedBullet * Engine::Time::deltaTime()));
}

void BulletCanon::OnCollisionEnter(Engine::Collision& collision) {
  Engine::GameObject* other = collision.gameObject();
  if (other == nullptr || other->CompareTag("Canon")) return;
  isAttack = false;
  GameLink::ShowEffect(fxExploxe.Get(), nullptr);
  if (GameLink::IsPlayerTagged(other)) {
    // After the level is decided the bullet only shows its blast and stays where it stopped.
    if (!GameLink::IsPlaying()) return;
    GameLink::Raise(EventName::OnReleaseHand, this);
    GameLink::Raise(EventName::OnLoseGame, this);
    GameLink::Raise(EventName::OnBurnerPlayer, this);
  }
  if (auto* sphere = GetComponent<Engine::SphereCollider>()) sphere->SetEnabled(false);
  if (bulletRender) bulletRender->SetActive(false);
}

// ---- Cannon ----

void Canon::Start() {
  const float scaleX = transform()->localScale().x;
  // Only the sign counts, so a scale of -2 still gives a unit vector to the left.
  if (scaleX > 0.0f) direction = Engine::Vector3{1.0f, 0.0f, 0.0f};
  else if (scaleX < 0.0f) direction = Engine::Vector3{-1.0f, 0.0f, 0.0f};
}

void Canon::FixedUpdate() {
  // A zero direction (scale x of 0) casts nothing, so such a cannon never fires.
  for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(transform()->position(), direction, 100.0f)) {
    Engine::Collider* collider = hit.collider();
    // Other hits are skipped rather than ending the search, so objects between the cannon and the
    // player do not block its view.
    if (collider == nullptr || !collider->gameObject()->CompareTag("Player")) continue;
    if (!startAttack) Fire();
    break;
  }
}

void Canon::Fire() {
  GameLink::PlayFX(SoundType::CanonAttack);
  BulletCanon* bullet = Engine::Instantiate(Bullet, BulletPos.Get());
  if (bullet != nullptr) {
    bullet->isAttack = true;
    bullet->speedBullet = speedBullet;
  }
  // Set even when no bullet was created, so a failed spawn also waits out the reload time.
  startAttack = true;
  Engine::Invoke(this, [this] { startAttack = false; }, timeReloadBullet);
}
