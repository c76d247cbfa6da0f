// Cancellation sources and tokens: a source cancels once; its tokens report it and run registered actions.
// Safe from any thread; actions run on the thread that calls Cancel (or inside Register when already cancelled).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

namespace Detail {
struct CancelState;
}

class CancellationTokenRegistration {
public:
  CancellationTokenRegistration() = default;
  CancellationTokenRegistration(std::weak_ptr<Detail::CancelState> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  // Removes the action if it has not run yet; harmless twice.
  void Dispose();
  void Unregister() { Dispose(); }

private:
  std::weak_ptr<Detail::CancelState> state_;
  std::uint64_t id_ = 0;
};

class CancellationToken {
public:
  // The token that never cancels.
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<Detail::CancelState> state) : state_(std::move(state)) {}
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const noexcept;
  bool CanBeCanceled() const noexcept { return state_ != nullptr; }
  // Raises System::OperationCanceledException when cancelled.
  void ThrowIfCancellationRequested() const;
  // Runs action when the token is cancelled: at once (inside this call) when it already is.
  CancellationTokenRegistration Register(std::function<void()> action) const;

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
    return a.state_ == b.state_;
  }

private:
  std::shared_ptr<Detail::CancelState> state_;
};

class CancellationTokenSource {
public:
  CancellationTokenSource();
  ~CancellationTokenSource();
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
  CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

  // A source that is also cancelled when the parent token is (a token that cannot cancel links to nothing).
  static std::unique_ptr<CancellationTokenSource> CreateLinkedTokenSource(const CancellationToken& parent);
  static std::unique_ptr<CancellationTokenSource> CreateLinkedTokenSource(const CancellationToken& a,
                                                                          const CancellationToken& b);

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const noexcept;
  // Cancels once: the registered actions run in reverse order of registration; a second call does nothing.
  // An action's exception is raised after all actions ran.
  void Cancel();
  // Unlinks from the parents; the token stays readable. Cancel after Dispose raises InvalidOperationException.
  void Dispose();

private:
  std::shared_ptr<Detail::CancelState> state_;
  CancellationTokenRegistration parentLinks_[2];
  bool disposed_ = false;
};

}  // namespace Engine
