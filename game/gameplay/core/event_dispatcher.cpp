// The game's event bus.
#include "game/gameplay/core/event_dispatcher.h"

#include <algorithm>

#include "game/gameplay/core/event_controller.h"
#include "platform/engine/frame_loop.h"

using Pattern::Observer::EventName;

namespace {
// An engine reset frees every object without its disable step, so the subscriptions they made would dangle: the
// bus and the change notifications are emptied with the world.
const bool kClearedOnEngineReset = [] {
  Engine::FrameLoop::AddResetHandler([] {
    EventDispatcher::RemoveAllListeners();
    EventController::ClearAll();
  });
  return true;
}();
}  // namespace

std::map<EventName, std::vector<EventCallback>>& EventDispatcher::callbackDict() {
  static std::map<EventName, std::vector<EventCallback>> dict;
  return dict;
}

std::vector<EventCallback>& EventDispatcher::GetCallbacksList(EventName eventName) {
  return callbackDict()[eventName];
}

void EventDispatcher::AddListener(EventName eventName, const EventCallback& callback) {
  auto& list = GetCallbacksList(eventName);
  if (std::find(list.begin(), list.end(), callback) != list.end()) return;
  list.push_back(callback);
}

void EventDispatcher::RemoveListener(EventName eventName, const EventCallback& callback) {
  auto& list = GetCallbacksList(eventName);
  auto it = std::find(list.begin(), list.end(), callback);
  if (it != list.end()) list.erase(it);
}

void EventDispatcher::Dispatch(EventName eventName, const std::any& data) {
  const std::vector<EventCallback> snapshot = GetCallbacksList(eventName);
  for (const auto& callback : snapshot) {
    if (callback) callback(eventName, data);
  }
}

void EventDispatcher::RemoveAllListeners() { callbackDict().clear(); }
