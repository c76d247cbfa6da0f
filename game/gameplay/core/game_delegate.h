// A callback with identity, for the game's bus and change notifications: made from an owner and a member
// function (two made separately from the same pair compare equal), from a free function, or from any callable
// with a token of its own (equal only to copies of itself).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class... Args>
class GameDelegate {
public:
  GameDelegate() = default;

  template <class Owner>
  GameDelegate(Owner* owner, void (Owner::*method)(Args...)) : owner_(owner) {
    static_assert(sizeof(method) <= sizeof(methodBits_));
    std::memcpy(methodBits_, &method, sizeof(method));
    tag_ = &kOwnerTag<Owner>;
    invoke_ = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
  }

  GameDelegate(void (*function)(Args...)) {
    static_assert(sizeof(function) <= sizeof(methodBits_));
    std::memcpy(methodBits_, &function, sizeof(function));
    tag_ = &kFreeTag;
    invoke_ = function;
  }

  // A callable without a natural identity; copies of the result compare equal, nothing else does.
  template <class Callable>
    requires std::is_invocable_v<Callable&, Args...>
  static GameDelegate FromCallable(Callable callable) {
    GameDelegate result;
    result.token_ = NextToken();
    result.invoke_ = std::move(callable);
    return result;
  }

  explicit operator bool() const noexcept { return static_cast<bool>(invoke_); }
  void operator()(Args... args) const { invoke_(std::forward<Args>(args)...); }

  // The owner a member-function delegate was made from, else nullptr.
  const void* Owner() const noexcept { return owner_; }

  friend bool operator==(const GameDelegate& a, const GameDelegate& b) noexcept {
    if (a.token_ != 0 || b.token_ != 0) return a.token_ == b.token_;
    return a.owner_ == b.owner_ && a.tag_ == b.tag_ &&
           std::memcmp(a.methodBits_, b.methodBits_, sizeof(a.methodBits_)) == 0;
  }

private:
  // One tag address per owner type keeps member pointers of unrelated classes apart.
  template <class Owner>
  static constexpr char kOwnerTag = 0;
  static constexpr char kFreeTag = 0;
  static std::uint64_t NextToken() {
    static std::uint64_t next = 0;
    return ++next;
  }

  const void* owner_ = nullptr;
  const char* tag_ = nullptr;
  alignas(void*) unsigned char methodBits_[2 * sizeof(void*)] = {};
  std::uint64_t token_ = 0;
  std::function<void(Args...)> invoke_;
};

