// The add/remove accessor of a state's event lists: listeners added in code sit beside those configured in
// templates, and removing one that was never added does nothing.
#pragma once

#include "platform/system/event.h"
#include "platform/ui/ui_event.h"

namespace Zelvane {

using StateEventList = Engine::UI::UIEvent<>;

class StateEventAccessor {
public:
  using Listener = StateEventList::Listener;

  explicit StateEventAccessor(StateEventList& list) : list_(&list) {}

  void Add(Listener listener) { list_->AddListener(std::move(listener)); }
  void Remove(const Listener& listener) { list_->RemoveListener(listener); }
  StateEventAccessor& operator+=(Listener listener) { Add(std::move(listener)); return *this; }
  StateEventAccessor& operator-=(const Listener& listener) { Remove(listener); return *this; }

private:
  StateEventList* list_;
};

}  // namespace Zelvane
