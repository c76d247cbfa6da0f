// The tentacle creature's exit.
#include "game/gameplay/creatures/tentacle.h"

#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/creatures/game_link.h"
#include "platform/anim/tween/tweening.h"

using Pattern::Observer::EventName;

// Once the draw-complete event arrives, this object eases up to local height 15 over timeMove
// while the model's clip and a sound play. It listens only while enabled.
void MrTentacle::Start() {
  if (Model) animator = Model->GetComponent<AnimatorComponent>();
}

void MrTentacle::OnEnable() {
  EventDispatcher::AddListener(EventName::OnCompleteDraw, EventCallback(this, &MrTentacle::OnCompleteDraw));
}

void MrTentacle::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnCompleteDraw, EventCallback(this, &MrTentacle::OnCompleteDraw));
}

// The tween drives this transform, so it has to end before the transform goes away.
void MrTentacle::OnDestroy() { Tweening::Kill(transform()); }

void MrTentacle::OnCompleteDraw(EventName, const std::any&) {
  Tweening::LocalMoveY(transform(), 15.0f, timeMove).SetEase(Tweening::Ease::InQuart);
  if (animator) animator->PlayAnimation("Fly", -1, 0.25f);
  GameLink::PlayFX(SoundType::TentaclesAppear);
}
