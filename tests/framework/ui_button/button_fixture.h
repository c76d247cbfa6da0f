// Shared set-up of the framework button tests: a headless engine with a 400 x 300 screen, an event system, the
// tween engine running, and one button (a 100 x 100 image at (100, 100)) whose four events are counted. Frames
// last 1/16 s, so times add up exactly.
#pragma once

#include <gtest/gtest.h>

#include "framework/tween/core/runtime_utilities.h"
#include "framework/ui/button/ui_button.h"
#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"
#include "platform/log/log_capture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registration.h"

namespace UIButtonTest {

using Zelvane::UI::EButtonClickType;
using Zelvane::UI::EButtonMotion;
using Zelvane::UI::UIButton;

constexpr double kFrame = 1.0 / 16.0;
// The button's centre, and a point on the empty canvas.
constexpr float kOnX = 150.0F, kOnY = 150.0F;
constexpr float kOffX = 350.0F, kOffY = 250.0F;

struct Counts {
  int click = 0;
  int doubleClick = 0;
  int longClick = 0;
  int pointerUp = 0;
  friend bool operator==(const Counts&, const Counts&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "{click " << c.click << ", double " << c.doubleClick << ", long " << c.longClick << ", up "
             << c.pointerUp << "}";
}

class ButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Screen::SetResolution(400, 300);
    Engine::UI::RegisterUIComponents();
    Zelvane::UI::RegisterUIButtonComponents();
    Zelvane::Tween::RuntimeUtilities::Initialize();
    Step();
    canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    canvas->AddComponent<Engine::UI::GraphicRaycaster>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    button = MakeButton("Button", 100, 100);
    Step();
  }
  void TearDown() override { Engine::Screen::ResetSettings(); }

  // A button over a 100 x 100 image with its lower-left corner at (x, y); its events are counted in `counts`.
  UIButton* MakeButton(const char* name, float x, float y) {
    Engine::GameObject* object = Engine::GameObject::Create(name, canvas->transform());
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5F, 0.5F});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({x + 50, y + 50});
    object->AddComponent<Engine::UI::Image>();
    auto* made = object->AddComponent<UIButton>();
    made->onClick().AddListener([this] { ++counts.click; });
    made->onDoubleClick.AddListener([this] { ++counts.doubleClick; });
    made->onLongClick.AddListener([this] { ++counts.longClick; });
    made->onPointerUp.AddListener([this] { ++counts.pointerUp; });
    return made;
  }

  void Step(int frames = 1) { driver.Step(frames, kFrame); }
  // A press and release on the button inside one frame.
  void Tap() {
    driver.Tap(kOnX, kOnY);
    Step();
  }
  void Down(float x = kOnX, float y = kOnY) {
    driver.PointerDown(x, y);
    Step();
  }
  void Up(float x = kOnX, float y = kOnY) {
    driver.PointerUp(x, y);
    Step();
  }
  void Move(float x, float y) {
    driver.PointerMove(x, y);
    Step();
  }
  Engine::Vector3 Scale() const { return button->transform()->localScale(); }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
  Engine::GameObject* canvas = nullptr;
  UIButton* button = nullptr;
  Counts counts;
};

}  // namespace UIButtonTest
