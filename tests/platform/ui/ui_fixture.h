// Shared set-up for the UI tests: a headless engine with a 400 x 300 screen, an event system, and helpers that
// build a root canvas and rectangles inside it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registration.h"

namespace Engine::UI::Testing {

class UITest : public ::testing::Test {
protected:
  void SetUp() override {
    Screen::SetResolution(400, 300);
    RegisterUIComponents();
  }
  void TearDown() override { Screen::ResetSettings(); }

  // A root overlay canvas with a ray caster (and no scaler: 1 canvas unit = 1 pixel).
  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* object = GameObject::Create(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<GraphicRaycaster>();
    canvas->UpdateRootLayout();
    return canvas;
  }

  // A rectangle with its bottom-left corner at (x, y) of the parent's lower-left corner, with an image.
  Image* MakeBox(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({w, h});
    rect->SetAnchoredPosition({x, y});
    return object->AddComponent<Image>();
  }

  EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  HeadlessDriver driver;
};

}  // namespace Engine::UI::Testing
