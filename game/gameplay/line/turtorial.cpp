// The tutorial panel's show and hide.
#include "game/gameplay/line/turtorial.h"

#include "game/gameplay/core/event_dispatcher.h"

using Pattern::Observer::EventName;

// isinit becomes true even when Turto is empty, which is why HideTutorial tests both.
void Turtorial::Init() {
  if (Turto) Turto->SetActive(true);
  isinit = true;
}

void Turtorial::HideTutorial() {
  if (isinit && Turto) Turto->SetActive(false);
}

void Turtorial::OnEnable() {
  EventDispatcher::AddListener(EventName::OnStartDraw, EventCallback(this, &Turtorial::OnStartDrawEvent));
}

void Turtorial::OnDisable() {
  // The callback is built again from the same object and method, so that it matches the one added
  // in OnEnable.
  EventDispatcher::RemoveListener(EventName::OnStartDraw, EventCallback(this, &Turtorial::OnStartDrawEvent));
}

void Turtorial::OnStartDrawEvent(EventName, const std::any&) { HideTutorial(); }
