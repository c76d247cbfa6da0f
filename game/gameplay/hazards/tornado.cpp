// The tornado's throw and re-arming.
#include "game/gameplay/hazards/tornado.h"

#include "game/gameplay/creatures/game_link.h"
#include "platform/anim/tween/tweening.h"
#include "platform/async/coroutines.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

using Pattern::Observer::EventName;

// Reacts to the player's touch by raising OnReleaseHand, moving the character to the height
// forceMove and scheduling its own re-arming, with isPull blocking repeats in between.
void Tornado::OnCollisionEnter(Engine::Collision& collision) {
  Engine::Debug::Log("adsa");
  if (isPull || !GameLink::IsPlayerTagged(collision.gameObject())) return;
  isPull = true;
  GameLink::Raise(EventName::OnReleaseHand, this);
  Engine::GameObject* character = GameLink::FindCharacter(collision.gameObject());
  auto* capsule = GetComponent<Engine::CapsuleCollider>();
  // The flag alone would stop this handler, but the capsule would still be solid and in the way of
  // the character being thrown.
  if (capsule != nullptr) capsule->SetEnabled(false);
  Engine::Debug::Log("mocve");
  if (character != nullptr) Tweening::MoveY(character->transform(), forceMove, 1.0f);
  // Re-armed even when no character controller was found, so the tornado never stays switched off.
  Engine::Invoke(this, [this] {
    // Both halves are restored together, since either one left off would keep the tornado from
    // reacting.
    isPull = false;
    if (auto* c = GetComponent<Engine::CapsuleCollider>()) c->SetEnabled(true);
  }, 0.5f);
}
