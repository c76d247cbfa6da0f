// The character's release.
#include "game/gameplay/player/hand_controller.h"

#include "game/gameplay/core/event_dispatcher.h"
#include "game/services/sound/sound_controller.h"
#include "platform/engine/game_object.h"
#include "platform//physics/rigidbody.h"

using Pattern::Observer::EventName;

void HandController::OnEnable() {
  EventDispatcher::AddListener(EventName::OnReleaseHand, EventCallback(this, &HandController::OnReleaseHandEvent));
}

void HandController::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnReleaseHand, EventCallback(this, &HandController::OnReleaseHandEvent));
}

void HandController::OnReleaseHandEvent(EventName, const std::any&) {
  // Later release events stop here, so the sound and the change of parent happen once.
  if (isReleaseHand) return;
  if (SoundController* sound = SoundController::Instance()) sound->PlayFX(SoundType::MainFalling);
  // The parent changes before the body stops being kinematic, so physics does not take over while
  // the character still hangs on its old parent.
  transform()->SetParent(_parent.Get(), true);
  // Without a Rigidbody the character is still moved to _parent and marked as released.
  if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(false);
  isReleaseHand = true;
}
