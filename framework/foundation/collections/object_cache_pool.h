// A thread-safe pool of idle objects, handed out as shared handles: a taken object belongs to the caller, a
// given-back one is kept for reuse up to the cache size, and one beyond it is simply dropped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "framework/helpers/c.h"
#include "platform/system/exceptions.h"

namespace Zelvane {

template <class T>
class ICachePool {
public:
  virtual ~ICachePool() = default;
  std::shared_ptr<T> GetInstance() { return GetInstanceCore(); }
  void Release(std::shared_ptr<T> obj) { ReleaseCore(std::move(obj)); }

protected:
  virtual std::shared_ptr<T> GetInstanceCore() = 0;
  virtual void ReleaseCore(std::shared_ptr<T> obj) = 0;
};

template <class T>
class ObjectCachePool : public ICachePool<T> {
public:
  static constexpr int DEFAULT_CACHESIZE = 64;

  using ConstructorDelegate = std::function<std::shared_ptr<T>()>;
  using ResetObjectDelegate = std::function<void(T&)>;

  // A missing constructor stands for T's parameterless one; a missing reset does nothing.
  explicit ObjectCachePool(int cacheSize, ConstructorDelegate constructorDelegate = nullptr,
                           ResetObjectDelegate resetObjectDelegate = nullptr, bool resetOnGet = false)
      : _inactive(&idleNodes_),
        _constructorDelegate(constructorDelegate ? std::move(constructorDelegate) : DefaultConstructor()),
        _resetObjectDelegate(std::move(resetObjectDelegate)),
        _resetOnGet(resetOnGet) {
    SetCacheSize(cacheSize);
    if (!_constructorDelegate) throw System::ArgumentNullException("constructorDelegate");
  }

  ObjectCachePool(const ObjectCachePool&) = delete;
  ObjectCachePool& operator=(const ObjectCachePool&) = delete;

  int CacheSize() const noexcept { return _cacheSize.load(std::memory_order_relaxed); }
  // 0 or less stores the default size.
  void SetCacheSize(int value) noexcept {
    _cacheSize.store(value <= 0 ? DEFAULT_CACHESIZE : value, std::memory_order_relaxed);
  }
  bool ResetOnGet() const noexcept { return _resetOnGet.load(std::memory_order_relaxed); }
  void SetResetOnGet(bool value) noexcept { _resetOnGet.store(value, std::memory_order_relaxed); }

  // The number of idle objects, read without the lock (a snapshot).
  int InactiveCount() const noexcept { return inactiveCount_.load(std::memory_order_acquire); }

  // An idle object, reset first when the pool resets on get; nothing when none is idle.
  bool TryGetInstance(std::shared_ptr<T>& result) {
    result = TakeIdle();
    if (!result) return false;
    ResetOnTake(*result);
    return true;
  }

  // An idle object, or a new one (which is never reset).
  std::shared_ptr<T> GetInstance() {
    std::shared_ptr<T> result = TakeIdle();
    if (!result) return _constructorDelegate();
    ResetOnTake(*result);
    return result;
  }

  // Gives an object back: true when the pool kept it, false when it was full (the object is dropped). Giving back
  // an object that is already idle keeps one copy and returns true. When the pool resets on give-back, a kept
  // object has always been reset: the reset runs outside the lock, and if the pool had looked full at first but
  // has room by the time the lock is taken, the object is reset before it is added.
  bool Release(std::shared_ptr<T> obj) {
    if (!obj) throw System::ArgumentNullException("obj");
    const bool resetHere = !ResetOnGet() && static_cast<bool>(_resetObjectDelegate);
    bool wasReset = false;
    if (resetHere && InactiveCount() < CacheSize()) {
      _resetObjectDelegate(*obj);
      wasReset = true;
    }
    for (;;) {
      {
        std::lock_guard<std::mutex> guard(lock_);
        if (static_cast<int>(_inactive.size()) >= CacheSize()) return false;
        if (!resetHere || wasReset) {
          _inactive.insert(std::move(obj));
          inactiveCount_.store(static_cast<int>(_inactive.size()), std::memory_order_release);
          return true;
        }
      }
      _resetObjectDelegate(*obj);
      wasReset = true;
    }
  }

  // Whether obj is among the idle objects. The idle set is read under the lock: reading it while another thread
  // changes it is not safe.
  bool IsTreatedAsInactive(const std::shared_ptr<T>& obj) const {
    std::lock_guard<std::mutex> guard(lock_);
    return _inactive.find(obj) != _inactive.end();
  }

protected:
  std::shared_ptr<T> GetInstanceCore() override { return GetInstance(); }
  void ReleaseCore(std::shared_ptr<T> obj) override { Release(std::move(obj)); }

private:
  // T's parameterless constructor, when it has one.
  static ConstructorDelegate DefaultConstructor() {
    if constexpr (std::is_default_constructible_v<T>) {
      return [] { return std::make_shared<T>(); };
    } else {
      return nullptr;
    }
  }

  std::shared_ptr<T> TakeIdle() {
    std::lock_guard<std::mutex> guard(lock_);
    if (_inactive.empty()) return nullptr;
    std::shared_ptr<T> result = C::Pop(_inactive);
    inactiveCount_.store(static_cast<int>(_inactive.size()), std::memory_order_release);
    return result;
  }

  void ResetOnTake(T& obj) {
    if (ResetOnGet() && _resetObjectDelegate) _resetObjectDelegate(obj);
  }

  mutable std::mutex lock_;
  // Set nodes are recycled through this resource, so taking and giving back allocate nothing once warm.
  std::pmr::unsynchronized_pool_resource idleNodes_;
  std::pmr::unordered_set<std::shared_ptr<T>> _inactive;
  std::atomic<int> inactiveCount_{0};
  std::atomic<int> _cacheSize{DEFAULT_CACHESIZE};
  ConstructorDelegate _constructorDelegate;
  ResetObjectDelegate _resetObjectDelegate;
  std::atomic<bool> _resetOnGet;
};

}  // namespace Zelvane
