// Copy-on-write subscriber lists: a raise holds one snapshot and never allocates.
#include "framework/tween/core/frame_hook.h"

namespace Zelvane::Tween {

// Changes swap in a different list pointer under the mutex and leave the old list untouched, so a
// raise can walk its snapshot without holding the lock. No subscribers is always stored as null,
// which lets HasSubscribers test just the pointer.
void FrameHook::Add(Action action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<List>(actions_ ? *actions_ : List{});
  next->push_back(std::move(action));
  actions_ = std::move(next);
}

void FrameHook::Remove(const Action& action) {
  std::lock_guard lock(mutex_);
  if (!actions_) return;
  // Searching from the end takes the newest match: removing A from A, B, A leaves A, B.
  for (std::size_t i = actions_->size(); i-- > 0;) {
    if ((*actions_)[i] == action) {
      auto next = std::make_shared<List>(*actions_);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      actions_ = next->empty() ? nullptr : std::move(next);
      return;
    }
  }
}

bool FrameHook::HasSubscribers() const { return Snapshot() != nullptr; }

std::size_t FrameHook::Count() const {
  auto snapshot = Snapshot();
  return snapshot ? snapshot->size() : 0;
}

std::shared_ptr<const FrameHook::List> FrameHook::Snapshot() const {
  std::lock_guard lock(mutex_);
  return actions_;
}

void FrameHook::Raise() const {
  auto snapshot = Snapshot();
  if (!snapshot) return;
  for (const Action& action : *snapshot) action();
}

void FrameHook::RaiseOnce() {
  std::shared_ptr<const List> taken;
  {
    // The lock covers only the swap, so the actions can subscribe or unsubscribe without
    // deadlocking.
    std::lock_guard lock(mutex_);
    taken.swap(actions_);
  }
  if (!taken) return;
  for (const Action& action : *taken) action();
}

void FrameHook::Clear() {
  std::lock_guard lock(mutex_);
  actions_ = nullptr;
}

}  // namespace Zelvane::Tween
