// Reactions of the goals and props.
#include "game/gameplay/hazards/goals.h"

#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/creatures/game_link.h"
#include "platform/engine/input.h"
#include "platform/physics/collider.h"

using Pattern::Observer::EventName;

// Turns trigger contacts and bus events into reactions. The goals raise OnWinGame once each,
// guarded by isTouch, and the door listens for that event instead of knowing the goals, so it
// opens whoever sent it. The cube waits for the hand release in the same way.
void Pedestal::OnTriggerEnter(Engine::Collider& other) {
  if (isTouch || GameLink::FindCharacter(other.gameObject()) == nullptr) return;
  isTouch = true;
  GameLink::Raise(EventName::OnWinGame, this);
}

void Cylinder::Start() {
  if (model) animator = model->GetComponent<AnimatorComponent>();
}

void Cylinder::OnTriggerEnter(Engine::Collider& other) {
  // Replaces the pedestal's reaction altogether and tests the tag, where the pedestal looks for a
  // character.
  if (isTouch || !GameLink::IsPlayerTagged(other.gameObject())) return;
  isTouch = true;
  if (animator) animator->PlayAnimation("Indent", -1, 0.25f);
  GameLink::Raise(EventName::OnWinGame, this);
}

void Door::Start() {
  // An animator given by the template is kept; the model is searched only when there is none.
  if (!animator && Model) animator = Model->GetComponent<AnimatorComponent>();
}

void Door::OnEnable() {
  EventDispatcher::AddListener(EventName::OnWinGame, EventCallback(this, &Door::OnWinGame));
}

void Door::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnWinGame, EventCallback(this, &Door::OnWinGame));
}

void Door::Update() {
  // A keyboard aid for trying the door out.
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) Open();
}

void Door::Open() {
  // Repeats the lookup because the listener is added in OnEnable, which comes before Start, so a
  // win can arrive first.
  if (!animator && Model) animator = Model->GetComponent<AnimatorComponent>();
  if (animator) animator->PlayAnimation("Close_to_Open", -1, 0.25f);
}

void Door::OnWinGame(EventName, const std::any&) { Open(); }

void Cube::OnEnable() {
  EventDispatcher::AddListener(EventName::OnReleaseHand, EventCallback(this, &Cube::OnReleaseHand));
}

void Cube::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnReleaseHand, EventCallback(this, &Cube::OnReleaseHand));
}

void Cube::OnReleaseHand(EventName, const std::any&) {
  // A cube without a box collider is left alone.
  if (auto* box = GetComponent<Engine::BoxCollider>()) box->SetEnabled(true);
}
