// Popup waits: the conditions are published as atomics and polled on the worker pool, so a popup's wait never
// holds up the main thread; the engine objects themselves are touched only on the main thread.
#include "framework/ui/popups/popup_helper.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/async/async_tasks.h"
#include "platform/async/runtime_tasks.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"

namespace Zelvane::UI {

namespace {

// Between checks a worker pauses briefly, so an open popup does not keep a core busy; a click or the back key is
// still seen well within a frame.
void PauseBetweenChecks() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

struct Selection {
  std::atomic<Engine::UI::Button*> button{nullptr};
};

struct BackKeyState {
  std::atomic<bool> active{true};
  std::atomic<bool> backPressed{false};
  std::atomic<bool> finished{false};
};

// Copies the popup's flags into `state` at every frame's async poll until the wait finishes.
Engine::Task<void> MirrorPopupFlags(Engine::Ref<IPopup> popup, std::shared_ptr<BackKeyState> state) {
  while (!state->finished.load(std::memory_order_acquire)) {
    IPopup* live = popup.Get();
    state->backPressed.store(live != nullptr && live->BackButtonPressed(), std::memory_order_release);
    state->active.store(live != nullptr && live->Active(), std::memory_order_release);
    co_await Engine::Async::NextFrame();
  }
}

}  // namespace

Engine::Task<Engine::UI::Button*> PopupHelper::SelectButton(Engine::CancellationToken token,
                                                            std::vector<Engine::UI::Button*> buttons) {
  auto selection = std::make_shared<Selection>();
  std::vector<Engine::Ref<Engine::UI::Button>> registered;
  for (Engine::UI::Button* button : buttons) {
    if (button == nullptr) continue;
    Engine::UI::Button::ButtonClickedEvent::Listener listener([selection, button] {
      Engine::UI::Button* none = nullptr;
      selection->button.compare_exchange_strong(none, button, std::memory_order_acq_rel);
    });
    button->onClick().AddListener(listener);
    registered.emplace_back(button);
  }

  co_await Engine::RuntimeTasks::SwitchToThreadPool();
  Engine::UI::Button* selected = nullptr;
  while (true) {
    if (token.IsCancellationRequested()) break;
    selected = selection->button.load(std::memory_order_acquire);
    if (selected != nullptr) break;
    PauseBetweenChecks();
    co_await Engine::RuntimeTasks::Yield();
  }
  co_await Engine::RuntimeTasks::SwitchToMainThread();

  // The listeners stay on the buttons, as registered; a later wait's listeners record into their own selection.
  // A button destroyed since its click answers as none rather than as a dangling pointer.
  if (selected != nullptr) {
    for (const Engine::Ref<Engine::UI::Button>& button : registered) {
      if (button.Get() == selected) co_return selected;
    }
    co_return nullptr;
  }
  co_return nullptr;
}

Engine::Task<bool> PopupHelper::WaitForPressBackButton(IPopup* popup, Engine::CancellationToken token) {
  auto state = std::make_shared<BackKeyState>();
  Engine::Ref<IPopup> handle(popup);
  state->active.store(popup != nullptr && popup->Active());
  state->backPressed.store(popup != nullptr && popup->BackButtonPressed());
  MirrorPopupFlags(handle, state).Forget();

  co_await Engine::RuntimeTasks::SwitchToThreadPool();
  enum class Outcome { Inactive, Cancelled, BackPressed } outcome;
  while (true) {
    if (!state->active.load(std::memory_order_acquire)) { outcome = Outcome::Inactive; break; }
    if (token.IsCancellationRequested()) { outcome = Outcome::Cancelled; break; }
    if (state->backPressed.load(std::memory_order_acquire)) { outcome = Outcome::BackPressed; break; }
    PauseBetweenChecks();
    co_await Engine::RuntimeTasks::Yield();
  }
  state->finished.store(true, std::memory_order_release);
  co_await Engine::RuntimeTasks::SwitchToMainThread();
  if (outcome == Outcome::Cancelled) token.ThrowIfCancellationRequested();
  co_return outcome == Outcome::BackPressed;
}

}  // namespace Zelvane::UI
