// The lifecycle component: a locked queue drained once per frame, and guarded fan-out of application notices.
#include "framework/foundation/runtime/runtime_helper.h"

#include <exception>
#include <string>

#include "framework/foundation/storage/storage.h"
#include "platform/async/coroutines.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Zelvane {
namespace {

// The queue and its flag are shared between threads. The three callback lists have no lock, so
// they may only be touched on the main thread.
struct SharedState {
  // The main-thread handle (liveness through the engine) and a flag that other threads may read.
  Engine::Ref<RuntimeHelper> instance;
  const RuntimeHelper* instanceIdentity = nullptr;  // compared only, never dereferenced
  std::atomic<bool> instanceAlive{false};

  std::mutex queueLock;  // guards toMainThreadQueue
  std::vector<RuntimeHelper::MainAction> toMainThreadQueue;
  // Written only while queueLock is held but read without it, so Update can leave an idle frame
  // without taking the lock.
  std::atomic<bool> isToMainThreadQueueEmpty{true};

  std::vector<RuntimeHelper::BoolCallback> pauseCallbackQueue;
  std::vector<RuntimeHelper::BoolCallback> focusCallbackQueue;
  std::vector<RuntimeHelper::Callback> quitCallbackQueue;
};

// Built on first use, so the state exists even when a static initialiser elsewhere is the first to
// ask for it.
SharedState& State() {
  static SharedState state;
  return state;
}

// An engine exception gives its own Message; any other standard exception falls back to what().
std::string MessageOf(const std::exception& error) {
  if (const auto* exception = dynamic_cast<const System::Exception*>(&error)) return exception->Message();
  return error.what();
}

// A null callback is ignored, and one equal to an entry already held leaves the list as it was, so
// the first registration keeps its place in the call order.
template <class List, class Item>
void AddOnce(List& list, Item callback) {
  if (!callback) return;
  for (const auto& existing : list)
    if (existing == callback) return;
  list.push_back(std::move(callback));
}

// Takes out the first equal entry and keeps the order of the rest. AddOnce admits no duplicates,
// so one removal is enough.
template <class List, class Item>
bool RemoveFirst(List& list, const Item& callback) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == callback) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

// Walks by index and re-reads the size, so a callback appended during the pass runs in it too.
template <class List, class... Args>
void FanOut(List& list, const char* prefix, Args... args) {
  for (size_t i = 0; i < list.size(); ++i) {
    // A copy, because the callback may add to or remove from this list while it runs, which can
    // move or erase the stored element.
    auto callback = list[i];
    // The guard sits inside the loop, so a callback that throws costs one error line and the later
    // ones still run.
    try {
      callback(args...);
    } catch (const std::exception& error) {
      // No stack traces in C++: the trace part of the line is empty.
      Engine::Debug::LogError(std::string(prefix) + MessageOf(error) + "\n");
    } catch (...) {
      Engine::Debug::LogError(std::string(prefix) + "unknown exception" + "\n");
    }
  }
}

}  // namespace

RuntimeHelper* RuntimeHelper::Instance() { return State().instance.Get(); }

bool RuntimeHelper::IsInitialized() {
  SharedState& state = State();
  // On the main thread the handle itself is asked, so a destroyed component counts as gone even if
  // the flag has not been cleared yet. Other threads must not touch the handle and rely on the
  // flag.
  if (Engine::Debug::IsMainThread()) return static_cast<bool>(state.instance);
  return state.instanceAlive.load(std::memory_order_acquire);
}

System::DateTime RuntimeHelper::GetAppInstallationTime() {
  return Storage::GetTime(kInstallationTimeKey, System::DateTime::UnixEpoch());
}

// The one place that changes the handle, the identity and the flag, so the three stay in step.
// Passing null forgets the component without destroying it.
void RuntimeHelper::SetInstance(RuntimeHelper* helper) {
  SharedState& state = State();
  state.instance = Engine::Ref<RuntimeHelper>(helper);
  state.instanceIdentity = helper;
  state.instanceAlive.store(helper != nullptr, std::memory_order_release);
}

void RuntimeHelper::RunOnMainThread(MainAction action) {
  if (!action) throw System::ArgumentNullException("action");
  if (!IsInitialized()) {
    Engine::Debug::LogError("Using RunOnMainThread without initializing Helper.");
    return;
  }
  SharedState& state = State();
  std::lock_guard lock(state.queueLock);
  // The push and the flag change happen under one lock, so a drain sees either both or neither.
  state.toMainThreadQueue.push_back(std::move(action));
  state.isToMainThreadQueueEmpty.store(false, std::memory_order_release);
}

RuntimeHelper::MainAction RuntimeHelper::ToMainThread(MainAction act) {
  if (!act) {
    static const MainAction nothing = [] {};
    return nothing;
  }
  // Shared ownership lets every copy of the wrapper, and every action still queued, use the same
  // function object, which lives until the last of them is gone.
  auto inner = std::make_shared<MainAction>(std::move(act));
  // The queued action is made once here and reused by every call of the wrapper.
  MainAction queued = [inner] { (*inner)(); };
  return [queued] { RunOnMainThread(queued); };
}

void RuntimeHelper::AddFocusCallback(BoolCallback callback) { AddOnce(State().focusCallbackQueue, std::move(callback)); }
void RuntimeHelper::AddPauseCallback(BoolCallback callback) { AddOnce(State().pauseCallbackQueue, std::move(callback)); }
void RuntimeHelper::AddQuitCallback(Callback callback) { AddOnce(State().quitCallbackQueue, std::move(callback)); }
bool RuntimeHelper::RemoveFocusCallback(const BoolCallback& callback) {
  return RemoveFirst(State().focusCallbackQueue, callback);
}
bool RuntimeHelper::RemovePauseCallback(const BoolCallback& callback) {
  return RemoveFirst(State().pauseCallbackQueue, callback);
}
bool RuntimeHelper::RemoveQuitCallback(const Callback& callback) {
  return RemoveFirst(State().quitCallbackQueue, callback);
}

Engine::Coroutine RuntimeHelper::RunCoroutine(Engine::Routine routine) {
  if (!routine.IsValid()) return {};
  return Engine::StartCoroutine(Instance(), std::move(routine));
}

void RuntimeHelper::EndCoroutine(const Engine::Routine& routine) {
  if (!routine.IsValid()) return;
  // Without a live component there is nothing to stop, so the call does nothing.
  if (RuntimeHelper* helper = Instance()) Engine::StopCoroutine(helper, routine);
}

void RuntimeHelper::DestroyProxy() {
  SharedState& state = State();
  RuntimeHelper* helper = Instance();
  if (helper == nullptr) return;
  if (!state.isToMainThreadQueueEmpty.load(std::memory_order_acquire)) return;
  if (!state.pauseCallbackQueue.empty() || !state.focusCallbackQueue.empty()) return;
  Engine::Object::Destroy(helper->gameObject());
  // Forgets the component at once, so IsInitialized turns false here. A later OnDisable finds
  // another identity and changes nothing.
  SetInstance(nullptr);
}

void RuntimeHelper::ResetStaticState() {
  SharedState& state = State();
  SetInstance(nullptr);
  {
    // Other threads may still be queueing, so the clear and the flag go under the lock, as in
    // Update.
    std::lock_guard lock(state.queueLock);
    state.toMainThreadQueue.clear();
    state.isToMainThreadQueueEmpty.store(true, std::memory_order_release);
  }
  state.pauseCallbackQueue.clear();
  state.focusCallbackQueue.clear();
  state.quitCallbackQueue.clear();
}

void RuntimeHelper::Awake() {
  Engine::Object::DontDestroyOnLoad(gameObject());
  // The first live component wins. A later one destroys only itself as a component, and its
  // OnDisable leaves the winner registered because the identities differ.
  if (Instance() != nullptr && Instance() != this) {
    Engine::Object::Destroy(this);
    return;
  }
  SetInstance(this);
}

void RuntimeHelper::OnDisable() {
  // Compared by identity: a destroyed Instance already reads null through its handle when it is disabled.
  if (State().instanceIdentity == this) SetInstance(nullptr);
}

void RuntimeHelper::Update() {
  SharedState& state = State();
  if (state.isToMainThreadQueueEmpty.load(std::memory_order_acquire)) return;
  // Drops the previous batch, including actions left unrun after a failure: if the second of three
  // threw, the third is discarded here.
  _localToMainThreadQueue.clear();
  {
    std::lock_guard lock(state.queueLock);
    // Swapping keeps the lock short and lets actions run without it, so an action may call
    // RunOnMainThread itself; what it queues waits for the next Update.
    _localToMainThreadQueue.swap(state.toMainThreadQueue);
    state.toMainThreadQueue.clear();
    // Must stay under the lock. Otherwise an action queued just before this store would have its
    // false overwritten and would wait until another one was queued.
    state.isToMainThreadQueueEmpty.store(true, std::memory_order_release);
  }
  // No guard here: a failing action ends the batch and the engine's per-frame guard logs it.
  for (const MainAction& action : _localToMainThreadQueue) action();
}

void RuntimeHelper::OnApplicationFocus(bool hasFocus) {
  FanOut(State().focusCallbackQueue, "Exception executing action in OnApplicationFocus:", hasFocus);
}
void RuntimeHelper::OnApplicationPause(bool paused) {
  FanOut(State().pauseCallbackQueue, "Exception executing action in OnApplicationPause:", paused);
}
void RuntimeHelper::OnApplicationQuit() {
  FanOut(State().quitCallbackQueue, "Exception executing action in OnApplicationQuit:");
}

}  // namespace Zelvane
