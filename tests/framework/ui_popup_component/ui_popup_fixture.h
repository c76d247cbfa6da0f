// Shared fixture of the popup component tests: a headless engine with the tween engine running, popups built in
// code (a canvas with "Background" and "Container", the container holding a "Close" button), and frame pumps.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/tween/core/runtime_utilities.h"
#include "framework/ui/popups/popup.h"
#include "framework/ui/popups/ui_popup.h"
#include "platform/async/async_runtime.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace UIPopupTest {

using Zelvane::UI::Popup;
using Zelvane::UI::UIPopup;

struct TestPopup {
  UIPopup* popup = nullptr;
  Engine::UI::Button* close = nullptr;
  Engine::UI::RectTransform* container = nullptr;
  Engine::UI::CanvasGroup* containerGroup = nullptr;
  Engine::UI::CanvasGroup* backgroundGroup = nullptr;
  std::vector<std::string>* events = nullptr;
};

class UIPopupFixture : public ::testing::Test {
 protected:
  UIPopupFixture() {
    Engine::Debug::SetQuiet(true);
    Engine::AsyncRuntime::Reset();
    Zelvane::Tween::RuntimeUtilities::Initialize();
    Step();
  }
  ~UIPopupFixture() override {
    // Let every show end (its waits run on the pool) before the engine goes, so no wait is left behind.
    Popup::CloseAll();
    Pump(40);
    Engine::AsyncRuntime::Reset();
  }

  // A popup named and identified `name`; its hooks append "<name>.<hook>" to events.
  TestPopup MakePopup(const std::string& name, bool closeByBackButton = false,
                      Engine::Vector3 containerScale = Engine::Vector3(1.0F, 1.0F, 1.0F)) {
    TestPopup made;
    made.events = &events;
    {
      Engine::CreationBatch batch;
      Engine::GameObject* root = Engine::GameObject::Create(name);
      made.popup = root->AddComponent<UIPopup>();
      Engine::GameObject* background = Engine::GameObject::Create("Background", root->transform());
      background->AddComponent<Engine::UI::RectTransform>();
      made.backgroundGroup = background->AddComponent<Engine::UI::CanvasGroup>();
      Engine::GameObject* container = Engine::GameObject::Create("Container", root->transform());
      made.container = container->AddComponent<Engine::UI::RectTransform>();
      made.containerGroup = container->AddComponent<Engine::UI::CanvasGroup>();
      made.container->SetLocalScale(containerScale);
      Engine::GameObject* close = Engine::GameObject::Create("Close", container->transform());
      close->AddComponent<Engine::UI::RectTransform>();
      close->AddComponent<Engine::UI::Image>();
      made.close = close->AddComponent<Engine::UI::Button>();
    }
    UIPopup* popup = made.popup;
    popup->uniqueId = name;
    popup->closeByBackButton = closeByBackButton;
    popup->closeButtons.emplace_back(made.close);
    popup->gameObject()->SetActive(false);
    Record(popup->onBeforeShow, name + ".beforeShow");
    Record(popup->onAfterShow, name + ".afterShow");
    Record(popup->onBeforeClose, name + ".beforeClose");
    Record(popup->onAfterClose, name + ".afterClose");
    return made;
  }

  void Record(Engine::UI::UIEvent<>& event, std::string what) {
    event.AddListener([this, what] { events.push_back(what); });
  }

  // One frame of `seconds` (1/64 s by default: the 0.25 s motions take 16 frames).
  void Step(int frames = 1, double seconds = 1.0 / 64.0) { driver.Step(frames, seconds); }
  // The waits run on the worker pool, so some real time must pass: pump frames until done() holds (10 s at most).
  template <class Pred>
  bool PumpUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Frames with real time passing, for checking that nothing happens.
  void Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Pumps until the popup is closed completely (deactivated, hide motion over).
  bool PumpUntilHidden(const TestPopup& p) {
    return PumpUntil([&] { return !p.popup->Active() && !p.popup->gameObject()->activeSelf(); });
  }
  static std::vector<std::string> OpenIds() {
    std::vector<std::string> ids;
    for (Zelvane::UI::IPopup* popup : Popup::OpenPopups()) ids.push_back(popup->Id());
    return ids;
  }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
  std::vector<std::string> events;
};

}  // namespace UIPopupTest
