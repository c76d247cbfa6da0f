// Reactions of the cutting hazards.
#include "game/gameplay/hazards/blades.h"

#include "game/gameplay/creatures/game_link.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_types.h"

using Pattern::Observer::EventName;

namespace {
// Blood at the contacting object; then, during play, the character drops and the level is lost.
void Bleed(Engine::GameObject* blood, Engine::GameObject* contact) {
  const Engine::Vector3 at = contact->transform()->position();
  GameLink::ShowEffect(blood, &at);
}
void DropAndLose(const Engine::Component* source) {
  // The release goes out before the loss, so its listeners run while the level is still in play.
  GameLink::Raise(EventName::OnReleaseHand, source);
  GameLink::Raise(EventName::OnLoseGame, source);
}
}  // namespace

void ChainSaw::FixedUpdate() {
  // Scaling by the fixed step makes the speed independent of the step length: 90 degrees per
  // second at a 0.02 second step turns 1.8 degrees each time.
  transform()->Rotate(Engine::Vector3{0.0f, 0.0f, rotateSpeed * Engine::Time::fixedDeltaTime()}, Engine::Space::Self);
}

void ChainSaw::OnCollisionEnter(Engine::Collision& collision) {
  if (isHit || !GameLink::IsPlayerTagged(collision.gameObject())) return;
  // Set before the play check, so a contact outside play also uses the saw up: later contacts
  // neither bleed nor lose the level.
  isHit = true;
  Bleed(Blood.Get(), collision.gameObject());
  GameLink::PlayFX(SoundType::ThornTrap);
  if (GameLink::IsPlaying()) DropAndLose(this);
}

void BloodObstacle::OnCollisionEnter(Engine::Collision& collision) {
  if (isHit || !GameLink::IsPlayerTagged(collision.gameObject())) return;
  // Spent by the first tagged contact, in play or not, as with the saw.
  isHit = true;
  Bleed(Blood.Get(), collision.gameObject());
  if (GameLink::IsPlaying()) DropAndLose(this);
}

void Trap::OnCollisionEnter(Engine::Collision& collision) {
  if (isHit || !GameLink::IsPlayerTagged(collision.gameObject())) return;
  Bleed(Blood.Get(), collision.gameObject());
  GameLink::PlayFX(SoundType::ThornTrap);
  if (!GameLink::IsPlaying()) return;  // outside play every new contact bleeds again
  DropAndLose(this);
  isHit = true;
}

void IceWall::OnCollisionEnter(Engine::Collision& collision) {
  // No hit flag is kept, so each new contact raises both events again for as long as IsPlaying
  // holds.
  if (GameLink::IsPlayerTagged(collision.gameObject()) && GameLink::IsPlaying()) DropAndLose(this);
}
