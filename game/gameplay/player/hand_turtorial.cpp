/*
 * Drives the hint hand through three events. GetDataTurtorial puts Hand on the first point and
 * stores the second in end, OnStartGame shows it and starts the slide, and OnStartDraw stops and
 * hides it. The data must arrive before the start, because the slide uses the position and end
 * known at that moment.
 */
#include "game/gameplay/player/hand_turtorial.h"

#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/line/data_finger.h"
#include "platform/anim/tween/transform_tweens.h"
#include "platform/engine/transform.h"

using Pattern::Observer::EventName;

void HandTurtorial::OnEnable() {
  EventDispatcher::AddListener(EventName::GetDataTurtorial, EventCallback(this, &HandTurtorial::GetDataTurtorialEvent));
  EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(this, &HandTurtorial::OnStartGameEvent));
  EventDispatcher::AddListener(EventName::OnStartDraw, EventCallback(this, &HandTurtorial::OnStartDrawEvent));
}

void HandTurtorial::OnDisable() {
  EventDispatcher::RemoveListener(EventName::GetDataTurtorial, EventCallback(this, &HandTurtorial::GetDataTurtorialEvent));
  EventDispatcher::RemoveListener(EventName::OnStartGame, EventCallback(this, &HandTurtorial::OnStartGameEvent));
  EventDispatcher::RemoveListener(EventName::OnStartDraw, EventCallback(this, &HandTurtorial::OnStartDrawEvent));
}

void HandTurtorial::GetDataTurtorialEvent(EventName, const std::any& data) {
  const auto* finger = std::any_cast<DataFinger>(&data);
  // Both index 0 and index 1 are read below, so a payload of another type or with fewer than two
  // points changes nothing.
  if (finger == nullptr || finger->posInput.size() < 2) return;
  if (Hand) Hand->transform()->SetPosition(finger->posInput[0]);
  end = finger->posInput[1];
}

void HandTurtorial::OnStartGameEvent(EventName, const std::any&) {
  if (!Hand) return;
  Hand->SetActive(true);
  // A loop count of -1 repeats without end, and Restart jumps back to the first point instead of
  // sliding back.
  Tweening::Move(Hand->transform(), end, SlideSeconds).SetLoops(-1, Tweening::LoopType::Restart);
}

void HandTurtorial::OnStartDrawEvent(EventName, const std::any&) {
  if (!Hand) return;
  // The slide never ends by itself, so it has to be killed here.
  Tweening::Kill(Hand->transform());
  Hand->SetActive(false);
}
