// The electric bars' line and their deadly test.
#include "game/gameplay/hazards/electric.h"

#include "game/gameplay/creatures/game_link.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using Pattern::Observer::EventName;

void ElectricTwo::Start() {
  if (electricLine) lineRenderer = electricLine->GetComponent<Engine::LineRenderer>();
  if (!lineRenderer || !eletricbase1 || !eletricbase2) return;
  // Drawn once: the poles are not expected to move.
  lineRenderer->SetPositionCount(2);
  lineRenderer->SetPosition(0, eletricbase1->transform()->position());
  lineRenderer->SetPosition(1, eletricbase2->transform()->position());
}

void ElectricTwo::Update() {
  if (isHit || !eletricbase1 || !eletricbase2) return;
  Engine::RaycastHit hit;
  // Only the nearest collider counts: anything between the first pole and the character shields it.
  if (!Engine::Physics::Linecast(eletricbase1->transform()->position(), eletricbase2->transform()->position(), hit)) {
    return;
  }
  Engine::Collider* collider = hit.collider();
  if (collider == nullptr || !collider->gameObject()->CompareTag("Player")) return;
  isHit = true;
  if (!GameLink::IsPlaying()) return;
  GameLink::Raise(EventName::OnReleaseHand, this);
  GameLink::Raise(EventName::OnBurnerPlayer, this);
  GameLink::Raise(EventName::OnLoseGame, this);
}
