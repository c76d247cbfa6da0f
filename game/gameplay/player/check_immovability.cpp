/*
 * Once OnReleaseHand arrives, every Update measures the body's speed and sums the frame time while
 * it stays below StillSpeed. A single faster frame sets the sum back to zero, so only unbroken
 * stillness counts. Passing timeCheck dispatches OnLoseGame and ends the checking, as does finding
 * that the game is no longer being played.
 */
#include "game/gameplay/player/check_immovability.h"

#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/core/outcome_cause.h"
#include "game/gameplay/player/game_state_query.h"
#include "platform/engine/game_object.h"
#include "platform//engine/time.h"
#include "platform/physics/rigidbody.h"

using Pattern::Observer::EventName;

void CheckImmovability::OnEnable() {
  EventDispatcher::AddListener(EventName::OnReleaseHand, EventCallback(this, &CheckImmovability::OnReleaseHandEvent));
}

void CheckImmovability::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnReleaseHand, EventCallback(this, &CheckImmovability::OnReleaseHandEvent));
}

void CheckImmovability::OnReleaseHandEvent(EventName, const std::any&) { isCheck = true; }

void CheckImmovability::Update() {
  if (isCheck) CheckVelocity();
}

void CheckImmovability::CheckVelocity() {
  if (!IsPlayingGame()) {
    isCheck = false;
    return;
  }
  const auto* body = GetComponent<Engine::Rigidbody>();
  // A missing body reads as speed 0 and so counts as standing still.
  const float speed = body != nullptr ? body->velocity().magnitude() : 0.0f;
  if (speed >= StillSpeed) {
    timeCount = 0.0f;
    return;
  }
  timeCount += Engine::Time::deltaTime();
  if (timeCount > timeCheck) {
    EventDispatcher::Dispatch(EventName::OnLoseGame, OutcomeCause{OutcomeCause::Kind::Stillness, {}});
    isCheck = false;
  }
}
