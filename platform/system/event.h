// Comparable delegates and multicast events with the class library's semantics: handlers are added and removed by
// identity from any thread, and a raise calls a snapshot of the handlers in subscription order.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace System {

// Per-call callbacks with no identity.
template <class... Args>
using Action = std::function<void(Args...)>;
template <class Signature>
using Func = std::function<Signature>;

namespace detail {
// Fresh identities for callables wrapped without a token.
inline uint64_t NextDelegateId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class Signature>
class Delegate;

// A callable with an identity, so that the same target can be found again for removal or de-duplication:
// - a free function: equal to any delegate of the same function;
// - an object and a member function: equal when both are the same;
// - a callable and a token (any pointer, often the owner): equal when the tokens are the same;
// - a callable alone: a fresh identity, shared only by copies of this delegate.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
  Delegate() = default;

  Delegate(R (*function)(Args...)) : call_(function), kind_(function ? Kind::Function : Kind::Empty) {
    if (function) StoreCode(function);
  }

  template <class T>
  Delegate(T* object, R (T::*method)(Args...))
      : call_([object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); }),
        kind_(Kind::Method),
        object_(object) {
    StoreCode(method);
  }

  template <class T>
  Delegate(const T* object, R (T::*method)(Args...) const)
      : call_([object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); }),
        kind_(Kind::Method),
        object_(object) {
    StoreCode(method);
  }

  // A callable with its own identity (copies of the delegate compare equal; another wrap of the same lambda not).
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Delegate(F&& callable) : call_(std::forward<F>(callable)), kind_(Kind::Callable), id_(detail::NextDelegateId()) {}

  // A callable identified by a token: removing with any delegate of the same token removes it.
  template <class F>
    requires std::is_invocable_r_v<R, std::decay_t<F>&, Args...>
  Delegate(const void* token, F&& callable) : call_(std::forward<F>(callable)), kind_(Kind::Token), object_(token) {}

  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
  R Invoke(Args... args) const { return call_(std::forward<Args>(args)...); }
  explicit operator bool() const { return kind_ != Kind::Empty && static_cast<bool>(call_); }

  bool operator==(const Delegate& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
      case Kind::Empty: return true;
      case Kind::Function: return std::memcmp(code_, other.code_, sizeof code_) == 0;
      case Kind::Method: return object_ == other.object_ && std::memcmp(code_, other.code_, sizeof code_) == 0;
      case Kind::Token: return object_ == other.object_;
      case Kind::Callable: return id_ == other.id_;
    }
    return false;
  }

  // The object or token the delegate is bound to (nullptr for free functions and plain callables).
  const void* Target() const { return object_; }

private:
  enum class Kind : uint8_t { Empty, Function, Method, Token, Callable };

  template <class P>
  void StoreCode(P pointer) {
    static_assert(sizeof(P) <= sizeof(code_), "member function pointer larger than expected");
    std::memcpy(code_, &pointer, sizeof(P));
  }

  std::function<R(Args...)> call_;
  Kind kind_ = Kind::Empty;
  const void* object_ = nullptr;
  uint64_t id_ = 0;
  unsigned char code_[2 * sizeof(void*)] = {};
};

// A multicast event. Add and Remove may run on any thread, also from inside a handler. Invoke calls the handlers
// that were subscribed when the raise began, in subscription order: a handler removed during the raise is still
// called, one added is not. An exception from a handler stops the raise and propagates to the caller.
template <class... Args>
class Event {
public:
  using Handler = Delegate<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Appends a handler; the same handler may be added more than once and is then called once per addition.
  void Add(Handler handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }

  // Removes the last added handler equal to the given one; does nothing when there is none.
  void Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    if (!handlers_) return;
    for (size_t i = handlers_->size(); i-- > 0;) {
      if ((*handlers_)[i] == handler) {
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        handlers_ = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }

  // Adds the handler unless an equal one is subscribed already; true when it was added.
  bool AddUnique(Handler handler) {
    if (!handler) return false;
    std::lock_guard lock(mutex_);
    if (handlers_) {
      for (const Handler& existing : *handlers_)
        if (existing == handler) return false;
    }
    auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
    return true;
  }

  bool Contains(const Handler& handler) const {
    auto snapshot = Snapshot();
    if (!snapshot) return false;
    for (const Handler& existing : *snapshot)
      if (existing == handler) return true;
    return false;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_ = nullptr;
  }

  Event& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

  // Calls the handlers of the moment in order; does nothing when there are none.
  void Invoke(Args... args) const {
    auto snapshot = Snapshot();
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  bool HasHandlers() const { return Snapshot() != nullptr; }
  explicit operator bool() const { return HasHandlers(); }
  size_t Count() const {
    auto snapshot = Snapshot();
    return snapshot ? snapshot->size() : 0;
  }

private:
  using List = std::vector<Handler>;

  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> handlers_;  // never an empty list: null means no handlers
};

}  // namespace System
