// The game's event bus.
#include "game/gameplay/core/event_dispatcher.h"

#include <algorithm>

using Pattern::Observer::EventName;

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
