// Shared fixture for the popup manager: a headless engine, a recording popup component, and helpers.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/popups/ipopup.h"
#include "framework/ui/popups/popup.h"
#include "platform/async/async_runtime.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/ui/canvas.h"

// Every call a test popup receives, in order ("Alpha.Collapse", "Beta.Sort 20", ...).
inline std::vector<std::string>& PopupCalls() {
  // A static inside an inline function is one object for the whole program, so the popups and the
  // test files share this list. It outlives single tests, which is why the PopupTest constructor
  // clears it.
  static std::vector<std::string> calls;
  return calls;
}

// A popup without animation: its calls take effect at once and most leave an "Id.Call" entry, so a
// test can compare the manager's exact order of work.
class RecordingPopup : public Engine::MonoBehaviour, public Zelvane::UI::IPopup {
 public:
  // canvas_ is null until this has run, and UpdateSortingOrder uses it unchecked, so a popup must
  // be awake before it is shown.
  void Awake() override { canvas_ = gameObject()->AddComponent<Engine::UI::Canvas>(); }

  // Setting id lets two different objects share one identity, as the duplicate tests need;
  // otherwise the object's name serves.
  std::string Id() const override { return id.empty() ? Engine::MonoBehaviour::gameObject()->name() : id; }
  Engine::GameObject* gameObject() const override { return Engine::MonoBehaviour::gameObject(); }
  bool Active() const override { return active.load(); }
  bool BackButtonPressed() const override { return backPressed.load(); }
  Engine::UI::Canvas* Canvas() const override { return canvas_; }

  Engine::Task<void> Show(Engine::CancellationToken) override {
    Record("Show");
    return Engine::CompletedTask();
  }
  // Records and nothing more: active keeps its value until DeActivePopup is called.
  void Close() override { Record("Close"); }
  void UpdateSortingOrder(int order) override {
    canvas_->SetSortingOrder(order);
    Record("Sort " + std::to_string(order));
  }
  void Refresh() override { Record("Refresh"); }
  void ActivePopup() override { active = true; }
  void DeActivePopup() override { active = false; }
  void Rise() override { Record("Rise"); }
  void Collapse() override { Record("Collapse"); }

  std::string id;
  // Atomic so that a wait running on the worker pool can read the flags while the test thread
  // changes them.
  std::atomic<bool> active{true};
  std::atomic<bool> backPressed{false};

 private:
  void Record(const std::string& what) { PopupCalls().push_back(Id() + "." + what); }
  Engine::UI::Canvas* canvas_ = nullptr;
};

// These types add no code. A show by type uses the class name as its key, so each name can lead
// the lookup to a different outcome.
class PopupAlpha : public RecordingPopup {};
class PopupBeta : public RecordingPopup {};
class PopupUnknown : public RecordingPopup {};
class PopupBare : public RecordingPopup {};
class PopupGone : public RecordingPopup {};

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    Engine::Debug::SetQuiet(true);
    // The runtime is reset on both sides of a test, so tasks left pending by one test do not run
    // on into the next.
    Engine::AsyncRuntime::Reset();
    PopupCalls().clear();
  }
  ~PopupTest() override { Engine::AsyncRuntime::Reset(); }

  // A popup built in code, named (and identified) `name`.
  template <class T = RecordingPopup>
  T* MakePopup(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
  }
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 60.0); }
  // Worker-pool waits need real time: pump frames until the predicate holds (10 s at most).
  template <class Pred>
  bool PumpUntil(Pred done) {
    // A predicate that is already true costs no frame. It is evaluated once more after the loop,
    // so a condition met by the last frame before the deadline still counts as success.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Members are built before the constructor body and destroyed after the destructor body, so the
  // driver exists during both runtime resets.
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};
