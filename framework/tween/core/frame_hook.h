// A multicast no-argument hook: subscribe and unsubscribe from any thread, raised on the main thread over a
// snapshot, optionally as a one-shot that forgets its subscribers when it is raised.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/event.h"

namespace Zelvane::Tween {

class FrameHook {
public:
  using Action = System::Delegate<void()>;

  FrameHook() = default;
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;

  // Appends the action; the same action may be subscribed twice and then runs twice.
  void Add(Action action);
  // Removes the last subscription equal to the action; nothing when there is none.
  void Remove(const Action& action);
  FrameHook& operator+=(Action action) {
    Add(std::move(action));
    return *this;
  }
  FrameHook& operator-=(const Action& action) {
    Remove(action);
    return *this;
  }

  bool HasSubscribers() const;
  std::size_t Count() const;

  // Runs the subscribers of the moment in order. An exception stops the rest and propagates.
  void Raise() const;
  // Takes the subscriber list, leaving the hook empty, then runs what it took: an action subscribed while they
  // run waits for the next raise.
  void RaiseOnce();
  void Clear();

private:
  using List = std::vector<Action>;
  std::shared_ptr<const List> Snapshot() const;

  mutable std::mutex mutex_;
  std::shared_ptr<const List> actions_;  // null when nothing is subscribed
};

}  // namespace Zelvane::Tween
