// The game's static event bus: callbacks per event name, duplicates ignored, dispatched synchronously in
// registration order over a snapshot, so listeners may add or remove listeners (themselves too) while it runs.
#pragma once

#include <any>
#include <map>
#include <vector>

#include "game/gameplay/core/event_name.h"
#include "game/gameplay/core/game_delegate.h"

// A bus callback: the event's name and its untyped payload (empty when the raiser sends none). Listeners check
// the payload's type with std::any_cast and ignore payloads of another type.
using EventCallback = GameDelegate<Pattern::Observer::EventName, const std::any&>;

class EventDispatcher {
public:
  EventDispatcher() = delete;

  // Appends the callback unless an equal one (same owner and operation) is already registered for the event.
  static void AddListener(Pattern::Observer::EventName eventName, const EventCallback& callback);
  // Removes the equal callback if it is registered; otherwise nothing.
  static void RemoveListener(Pattern::Observer::EventName eventName, const EventCallback& callback);
  // Calls the event's listeners as registered when the dispatch began. A listener's exception is not caught and
  // ends the dispatch.
  static void Dispatch(Pattern::Observer::EventName eventName, const std::any& data = {});
  static void RemoveAllListeners();
  // The event's list, created empty on first use.
  static std::vector<EventCallback>& GetCallbacksList(Pattern::Observer::EventName eventName);

private:
  static std::map<Pattern::Observer::EventName, std::vector<EventCallback>>& callbackDict();
};
