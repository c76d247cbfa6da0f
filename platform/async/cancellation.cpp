// Cancellation state shared by a source and its tokens.
#include "platform/async/cancellation.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/system/exceptions.h"

namespace Engine {

namespace Detail {
// Holds the cancelled flag and the registered actions that a source and its tokens share. Register
// stores an action under the mutex, or runs it at once if the flag is already set; Cancel sets the
// flag, takes the whole list and runs it. Registrations and linked children hold only weak
// pointers to this state, so neither keeps it alive.
struct CancelState {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> actions;
  std::uint64_t nextId = 1;

  void Cancel() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> toRun;
    {
      std::lock_guard lock(mutex);
      // The flag changes under the same mutex that Register holds while checking it, so an action
      // is either in the list taken here or sees the flag and runs itself.
      if (cancelled.exchange(true)) return;
      // Actions run after the lock is released: one that calls Register or Dispose on this state
      // would otherwise lock the mutex twice.
      toRun.swap(actions);
    }
    std::exception_ptr first;
    for (auto it = toRun.rbegin(); it != toRun.rend(); ++it) {
      try {
        it->second();
      } catch (...) {
        // Keeps the first exception and goes on, so one failing action does not stop the others.
        if (!first) first = std::current_exception();
      }
    }
    if (first) std::rethrow_exception(first);
  }
};
}  // namespace Detail

void CancellationTokenRegistration::Dispose() {
  auto state = state_.lock();
  // Makes a second Dispose return early.
  state_.reset();
  if (!state) return;
  std::lock_guard lock(state->mutex);
  auto& actions = state->actions;
  for (auto it = actions.begin(); it != actions.end(); ++it) {
    if (it->first == id_) {
      actions.erase(it);
      break;
    }
  }
}

bool CancellationToken::IsCancellationRequested() const noexcept {
  return state_ && state_->cancelled.load(std::memory_order_acquire);
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw System::OperationCanceledException("The operation was canceled.");
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> action) const {
  if (!state_ || !action) return {};
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->cancelled.load(std::memory_order_acquire)) {
      std::uint64_t id = state_->nextId++;
      state_->actions.emplace_back(id, std::move(action));
      return CancellationTokenRegistration(state_, id);
    }
  }
  // Runs outside the lock, for the same reason as in Cancel; the empty registration has nothing to
  // remove.
  action();
  return {};
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<Detail::CancelState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
  for (auto& link : parentLinks_) link.Dispose();
}

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    const CancellationToken& parent) {
  return CreateLinkedTokenSource(parent, CancellationToken::None());
}

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    const CancellationToken& a, const CancellationToken& b) {
  auto source = std::make_unique<CancellationTokenSource>();
  std::weak_ptr<Detail::CancelState> weak = source->state_;
  auto cancelChild = [weak] {
    if (auto state = weak.lock()) state->Cancel();
  };
  // If a parent is already cancelled, Register runs cancelChild here and the source is returned
  // cancelled.
  source->parentLinks_[0] = a.Register(cancelChild);
  source->parentLinks_[1] = b.Register(cancelChild);
  return source;
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
  return state_ && state_->cancelled.load(std::memory_order_acquire);
}

void CancellationTokenSource::Cancel() {
  if (disposed_) throw System::InvalidOperationException("The cancellation source has been disposed.");
  state_->Cancel();
}

void CancellationTokenSource::Dispose() {
  disposed_ = true;
  for (auto& link : parentLinks_) link.Dispose();
}

}  // namespace Engine
