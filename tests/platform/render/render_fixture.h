// Shared set-up for render tests: a clean engine (headless driver), the default screen, a fresh asset store,
// and helpers that build cameras, solid sprites and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/render/render.h"

namespace RenderTest {

class RenderFixture : public ::testing::Test {
protected:
  RenderFixture() {
    Engine::Screen::ResetSettings();
    Engine::RenderAssets::Clear();
    Engine::SortingLayer::Reset();
  }
  ~RenderFixture() override {
    Engine::Screen::ResetSettings();
    Engine::SortingLayer::Reset();
  }

  // An orthographic camera at (x, y, -10) looking along +z.
  static Engine::Camera* MakeCamera(float size, float x = 0.0f, float y = 0.0f, const std::string& name = "Main Camera") {
    auto* go = Engine::GameObject::Create(name);
    go->SetTag("MainCamera");
    go->transform()->SetPosition({x, y, -10.0f});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(size);
    camera->SetBackgroundColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    return camera;
  }

  // A one-colour sprite of size x size world units (10 texture pixels per unit), pivot at the centre.
  static Engine::Sprite* SolidSprite(Engine::Color color, float size = 1.0f) {
    const int pixels = static_cast<int>(size * 10.0f);
    auto* texture = Engine::Texture2D::Create(pixels, pixels);
    for (int y = 0; y < pixels; ++y) {
      for (int x = 0; x < pixels; ++x) texture->SetPixel(x, y, color);
    }
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(pixels), static_cast<float>(pixels)),
                                  {0.5f, 0.5f}, 10.0f);
  }

  static Engine::SpriteRenderer* MakeSprite(Engine::Sprite* sprite, Engine::Vector3 position, int order = 0) {
    auto* go = Engine::GameObject::Create("Sprite");
    go->transform()->SetPosition(position);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return renderer;
  }

  Engine::HeadlessDriver driver;
};

inline std::string Hex(Engine::Color32 c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return text;
}

}  // namespace RenderTest
