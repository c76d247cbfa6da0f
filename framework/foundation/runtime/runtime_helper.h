// Zelvane::RuntimeHelper: the one hidden lifecycle component that lives for the whole run. It runs actions queued
// from any thread on the main thread, fans focus, pause and quit out to registered callbacks, and runs routines
// for static code.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/async/routine.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/system/datetime.h"
#include "platform/system/event.h"

namespace Zelvane {

class RuntimeHelper : public Engine::MonoBehaviour {
public:
  using MainAction = std::function<void()>;
  using Callback = System::Delegate<void()>;
  using BoolCallback = System::Delegate<void(bool)>;

  static constexpr const char* kInstallationTimeKey = "APP_INSTALLATION_TIMESTAMP";

  // The live lifecycle component, or null (main thread only).
  static RuntimeHelper* Instance();
  // True while Instance is set and not destroyed. Safe from any thread.
  static bool IsInitialized();
  // The stored first-run time, 1970-01-01 00:00 UTC when none is stored.
  static System::DateTime GetAppInstallationTime();

  // Queues the action for the next per-frame drain on the main thread. Any thread. A null action raises
  // ArgumentNullException("action"); without a live component the action is dropped with an error line.
  static void RunOnMainThread(MainAction action);
  // A wrapper that, each time it is called, queues act for the main thread. A null act gives a do-nothing action.
  static MainAction ToMainThread(MainAction act);
  // The same for one to three arguments; each call's arguments are captured by value.
  template <class... T>
    requires(sizeof...(T) >= 1 && sizeof...(T) <= 3)
  static std::function<void(T...)> ToMainThread(std::function<void(T...)> act) {
    if (!act) return [](T...) {};
    auto shared = std::make_shared<std::function<void(T...)>>(std::move(act));
    return [shared](T... args) {
      RunOnMainThread([shared, captured = std::make_tuple(args...)]() { std::apply(*shared, captured); });
    };
  }

  // Each callback is registered once (delegate equality); Remove returns whether one was removed.
  static void AddFocusCallback(BoolCallback callback);
  static void AddPauseCallback(BoolCallback callback);
  static void AddQuitCallback(Callback callback);
  static bool RemoveFocusCallback(const BoolCallback& callback);
  static bool RemovePauseCallback(const BoolCallback& callback);
  static bool RemoveQuitCallback(const Callback& callback);

  // Starts the routine on the lifecycle component (null handle for an empty routine); requires IsInitialized.
  static Engine::Coroutine RunCoroutine(Engine::Routine routine);
  // Stops that routine on the lifecycle component; an empty routine does nothing.
  static void EndCoroutine(const Engine::Routine& routine);

  // The key under which the dictionary holds value: the first such key in the dictionary's enumeration order,
  // or the key type's default when none does. Takes any dictionary that enumerates its key-value pairs.
  template <class Dictionary>
    requires requires(const Dictionary& d) {
      typename Dictionary::key_type;
      typename Dictionary::mapped_type;
      d.begin()->first;
      d.begin()->second == std::declval<const typename Dictionary::mapped_type&>();
    }
  static typename Dictionary::key_type GetKeyForValue(const Dictionary& dictionary,
                                                      const typename Dictionary::mapped_type& value) {
    for (const auto& [key, held] : dictionary)
      if (held == value) return key;
    return typename Dictionary::key_type{};
  }

  // Clears the static queue and callback lists and forgets the instance; test fixtures call it between tests.
  static void ResetStaticState();

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

private:
  // Destroys the lifecycle object when nothing waits and no pause or focus callback is registered.
  static void DestroyProxy();
  static void SetInstance(RuntimeHelper* helper);

  std::vector<MainAction> _localToMainThreadQueue;
};

}  // namespace Zelvane
