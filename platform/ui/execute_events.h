// Sending one event to the handlers on an object, or to the first object up the hierarchy that handles it. Each
// handler call is guarded: an exception is logged and the next handler still runs.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"

namespace Engine::UI::ExecuteEvents {

// Whether the component takes events: a behaviour must be active and enabled, any other component active.
inline bool Accepts(const Component& component) {
  if (component.IsDestroyed() || !component.gameObject()->activeInHierarchy()) return false;
  if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) return behaviour->enabled();
  return true;
}

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
  std::vector<Handler*> handlers;
  for (Component* component : object.GetComponents<Component>()) {
    if (auto* handler = dynamic_cast<Handler*>(component); handler != nullptr && Accepts(*component)) {
      handlers.push_back(handler);
    }
  }
  return handlers;
}

template <class Handler>
bool CanHandle(GameObject& object) {
  return !HandlersOn<Handler>(object).empty();
}

// Calls the handlers on this object; true when there was one.
template <class Handler, class Data, class Method>
bool Execute(GameObject* target, Data& data, Method method) {
  if (!Object::IsAlive(target)) return false;
  std::vector<Handler*> handlers = HandlersOn<Handler>(*target);
  for (Handler* handler : handlers) {
    FrameLoop::Guard([&] { (handler->*method)(data); });
  }
  return !handlers.empty();
}

// The first object from start upwards that has a handler, or null.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
  if (!Object::IsAlive(start)) return nullptr;
  for (Transform* at = start->transform(); at != nullptr; at = at->parent()) {
    if (CanHandle<Handler>(*at->gameObject())) return at->gameObject();
  }
  return nullptr;
}

// Sends to the first object from start upwards that handles the event; returns it, or null.
template <class Handler, class Data, class Method>
GameObject* ExecuteHierarchy(GameObject* start, Data& data, Method method) {
  GameObject* handler = GetEventHandler<Handler>(start);
  if (handler != nullptr) Execute<Handler>(handler, data, method);
  return handler;
}

}  // namespace Engine::UI::ExecuteEvents
