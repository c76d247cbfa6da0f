// The game's change notifications.
#include "game/gameplay/core/event_controller.h"

// Removes one entry per call by searching from the back, raises over a copy of the list, and
// empties all the notifications together.
void Notification::Unsubscribe(const NotificationHandler& subscriber) {
  for (auto it = subscribers_.rbegin(); it != subscribers_.rend(); ++it) {
    if (*it == subscriber) {
      // base() lies one past the element, hence the step: in A, B, A this erases index 2.
      subscribers_.erase(std::next(it).base());
      return;
    }
  }
}

void Notification::Raise() const {
  if (subscribers_.empty()) return;
  // Handlers may subscribe or unsubscribe while the loop runs; the copy keeps its iterators valid.
  const std::vector<NotificationHandler> snapshot = subscribers_;
  for (const auto& subscriber : snapshot) {
    if (subscriber) subscriber();
  }
}

void EventController::ClearAll() {
  for (Notification* notification : {&OnDebugChanged, &SaveCurrencyTotal, &CurrencyTotalChanged, &CurrentLevelChanged,
                                     &OnSoundChanged, &CurrentPlayerSkinChanged, &OnWinLevel, &OnLoseLevel}) {
    notification->Clear();
  }
}
