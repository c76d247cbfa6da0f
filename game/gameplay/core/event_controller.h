// The game's static change notifications: parameterless, raised by the player-data setters and the win and lose
// sequence. A subscriber may be added twice (and is then called twice); removal takes the last equal entry.
#pragma once

#include <vector>

#include "game/gameplay/core/game_delegate.h"

using NotificationHandler = GameDelegate<>;

// One notification: an ordered list of subscribers, raised over a snapshot.
class Notification {
public:
  void Subscribe(const NotificationHandler& subscriber) { subscribers_.push_back(subscriber); }
  void Unsubscribe(const NotificationHandler& subscriber);
  // Calls every subscriber in order; nothing when there is none.
  void Raise() const;

  Notification& operator+=(const NotificationHandler& subscriber) {
    Subscribe(subscriber);
    return *this;
  }
  Notification& operator-=(const NotificationHandler& subscriber) {
    Unsubscribe(subscriber);
    return *this;
  }

  bool HasSubscribers() const noexcept { return !subscribers_.empty(); }
  int SubscriberCount() const noexcept { return static_cast<int>(subscribers_.size()); }
  void Clear() { subscribers_.clear(); }

private:
  std::vector<NotificationHandler> subscribers_;
};

class EventController {
public:
  EventController() = delete;

  static inline Notification OnDebugChanged;
  static inline Notification SaveCurrencyTotal;
  static inline Notification CurrencyTotalChanged;
  static inline Notification CurrentLevelChanged;
  static inline Notification OnSoundChanged;
  static inline Notification CurrentPlayerSkinChanged;
  static inline Notification OnWinLevel;
  static inline Notification OnLoseLevel;

  // Drops every subscriber of every notification (an engine reset frees objects without their disable step).
  static void ClearAll();
};
