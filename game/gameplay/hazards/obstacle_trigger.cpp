// Reactions of the area hazards.
#include "game/gameplay/hazards/obstacle_trigger.h"

#include "game/gameplay/creatures/game_link.h"
#include "platform/physics/collider.h"

using Pattern::Observer::EventName;

// Turns entries into trigger areas into events and effects. The base only raises OnReleaseHand for
// the player; barbed wire and water call it first and add their own reactions, while fire replaces
// it because it must do nothing at all outside play.
void ObstacleTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (GameLink::IsPlayerTagged(other.gameObject())) GameLink::Raise(EventName::OnReleaseHand, this);
}

void BarbedWire::OnTriggerEnter(Engine::Collider& other) {
  if (isHit) return;
  ObstacleTrigger::OnTriggerEnter(other);
  Engine::GameObject* entering = other.gameObject();
  if (GameLink::IsPlayerTagged(entering)) {
    const Engine::Vector3 at = entering->transform()->position();
    GameLink::ShowEffect(Blood.Get(), &at);
    GameLink::PlayFX(SoundType::ThornTrap);
    if (!GameLink::IsPlaying()) return;  // outside play the wire stays armed
    GameLink::Raise(EventName::OnLoseGame, this);
  }
  // Anything else that enters first disarms the wire too.
  isHit = true;
}

void FireElement::OnTriggerEnter(Engine::Collider& other) {
  if (!GameLink::IsPlayerTagged(other.gameObject()) || !GameLink::IsPlaying()) return;
  GameLink::Raise(EventName::OnReleaseHand, this);
  GameLink::Raise(EventName::OnBurnerPlayer, this);
  GameLink::Raise(EventName::OnLoseGame, this);
}

void WaterSurface::OnTriggerEnter(Engine::Collider& other) {
  ObstacleTrigger::OnTriggerEnter(other);
  // While the splash is still showing, a new entry adds no second one, but the release above has
  // already been raised. Unlike the release, the splash answers to whatever collider enters, not
  // just the player.
  if (WaterEffect && WaterEffect->activeSelf()) return;
  GameLink::PlayFX(SoundType::WaterSplash);
  const Engine::Vector3 at = other.gameObject()->transform()->position();
  GameLink::ShowEffect(WaterEffect.Get(), &at);
}
