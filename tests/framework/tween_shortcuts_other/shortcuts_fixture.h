// Shared fixture of the component shortcut tests: the tween fixture's headless engine (frames of 0.25 s, so a
// 1-second tween is halfway after two frames) and one object per component kind the shortcuts drive.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "framework/tween/shortcuts/tween_extension.h"
#include "framework/tween_core/tween_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/effects.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace TweenShortcutsOtherTest {

using namespace Zelvane::Tween;
using Engine::Color;
using Engine::GameObject;

// Creates a parentless game object for each call and returns the component, which the object owns;
// callers do not delete it.
template <class T>
T* Make(const char* name) {
  GameObject* object = GameObject::Create(name, nullptr);
  // Decided at compile time for each T. The rect transform goes on first, so these UI components
  // find it already there when they are added. Other types, CanvasGroup among them, get no
  // explicit rect transform here.
  if constexpr (std::is_base_of_v<Engine::UI::Graphic, T> || std::is_same_v<T, Engine::UI::Outline> ||
                std::is_same_v<T, Engine::UI::LayoutElement>) {
    object->template AddComponent<Engine::UI::RectTransform>();
  }
  return object->template AddComponent<T>();
}

// The default tolerance is far below one byte step (1/255, about 0.0039), so a colour that is off
// by a single 8-bit level fails. It is inline because several test files may include this header.
inline void ExpectColorNear(Color actual, Color expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The components are made by member initialisers, so they exist before SetUp runs, and GoogleTest
// builds a new fixture object, with new components, for every test. A derived fixture that
// overrides SetUp must call this one first.
class ShortcutsFixture : public TweenCoreTest::TweenFixture {
protected:
  void SetUp() override {
    // The resolution is set first, so the base setup already runs with a 400 by 300 screen.
    Engine::Screen::SetResolution(400, 300);
    TweenFixture::SetUp();
  }
  // Screen settings are global and outlive the fixture, so they are put back to keep one test's
  // resolution out of the next.
  void TearDown() override { Engine::Screen::ResetSettings(); }

  Engine::AudioSource* audio = Make<Engine::AudioSource>("Audio");
  Engine::Camera* camera = Make<Engine::Camera>("Camera");
  Engine::Light* light = Make<Engine::Light>("Light");
  Engine::LineRenderer* line = Make<Engine::LineRenderer>("Line");
  Engine::TrailRenderer* trail = Make<Engine::TrailRenderer>("Trail");
  // Must stay declared above the material member: members are initialised in declaration order,
  // and that initialiser calls through this pointer.
  Engine::SpriteRenderer* sprite = Make<Engine::SpriteRenderer>("Sprite");
  Engine::UI::CanvasGroup* group = Make<Engine::UI::CanvasGroup>("Group");
  // An Image held through its base type, for shortcuts that take any Graphic; it is a separate
  // object from the image member below.
  Engine::UI::Graphic* graphic = Make<Engine::UI::Image>("Graphic");
  Engine::UI::Image* image = Make<Engine::UI::Image>("Image");
  Engine::UI::Text* text = Make<Engine::UI::Text>("Text");
  Engine::UI::Outline* outline = Make<Engine::UI::Outline>("Outline");
  Engine::UI::LayoutElement* layout = Make<Engine::UI::LayoutElement>("Layout");
  // The sprite renderer's own copy: the engine owns it and destroys it with the renderer.
  Engine::Material* material = sprite->material();
};

}  // namespace TweenShortcutsOtherTest
