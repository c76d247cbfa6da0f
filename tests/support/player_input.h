// Plays the assembled game headless the way a player does: presses on buttons and lines drawn through the pointer,
// one frame per pointer event, with every touch checked to land on the screen.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/levelcheck/level_check.h"
#include "game/popups/popup_controller.h"
#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

class PlayerInput {
public:
  PlayerInput(Engine::HeadlessDriver& driver, double frameSeconds) : driver_(driver), frame_(frameSeconds) {}

  void Frames(int count) { driver_.Step(count, frame_); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / frame_ + 0.5)); }

  // A press and release at the middle of a UI object, one frame each. False when the object is missing, inactive or
  // has no rectangle.
  bool Press(Engine::GameObject* button) {
    const std::optional<Engine::Vector2> middle = MiddleOf(button);
    if (!middle) return false;
    const float x = middle->x, y = middle->y;
    EXPECT_TRUE(OnScreen(x, y)) << button->name() << " at " << x << "," << y;
    driver_.PointerDown(x, y);
    Frames(1);
    driver_.PointerUp(x, y);
    Frames(1);
    return true;
  }

  // A press and its release in the same frame, as a quick click gives them.
  void Click(float x, float y) {
    EXPECT_TRUE(OnScreen(x, y)) << "click at " << x << "," << y;
    driver_.PointerDown(x, y);
    driver_.PointerUp(x, y);
    Frames(1);
  }
  bool Click(Engine::GameObject* button) {
    const std::optional<Engine::Vector2> middle = MiddleOf(button);
    if (!middle) return false;
    Click(middle->x, middle->y);
    return true;
  }

  // A drag of the pointer between two screen points: down, one move per frame, up at the end.
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int moves = 6) {
    driver_.PointerDown(from.x, from.y);
    Frames(1);
    for (int i = 1; i <= moves; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(moves);
      driver_.PointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      Frames(1);
    }
    driver_.PointerUp(to.x, to.y);
    Frames(1);
  }

  // Draws the line as the level checker does: down at the first point, one move per frame, up at the last.
  void Draw(const std::vector<Engine::Vector2>& line) {
    ASSERT_GE(line.size(), 2u);
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Engine::Vector3 p = camera->WorldToScreenPoint({line[i].x, line[i].y, 0.0f});
      EXPECT_TRUE(OnScreen(p.x, p.y)) << "point " << i << " off screen";
      if (i == 0) {
        driver_.PointerDown(p.x, p.y);
      } else {
        driver_.PointerMove(p.x, p.y);
      }
      Frames(1);
    }
    const Engine::Vector2 end = line.back();
    const Engine::Vector3 last = camera->WorldToScreenPoint({end.x, end.y, 0.0f});
    driver_.PointerUp(last.x, last.y);
    Frames(1);
  }

  // Runs frames until the level is decided, for at most the given game seconds.
  GameState PlayUntilDecided(GameManager* game, double limitSeconds = 30.0) {
    for (double t = 0.0; t < limitSeconds; t += frame_) {
      if (game->GameState == GameState::WinGame || game->GameState == GameState::LoseGame) break;
      Frames(1);
    }
    return game->GameState;
  }

  // The points of a line file in the hint-file format under the test's ZELVANE_LINES_DIR (tests/levels); empty,
  // with a test failure, when it cannot be read.
  static std::vector<Engine::Vector2> LineFile(const std::string& relative) {
    std::string error;
    auto line = LevelCheck::ReadLineFile(std::string(ZELVANE_LINES_DIR) + "/" + relative, &error);
    EXPECT_TRUE(line.has_value()) << error;
    return line.value_or(std::vector<Engine::Vector2>{});
  }

  static std::string LevelName(GameManager* game) {
    LevelController* levels = game != nullptr ? game->LevelController.Get() : nullptr;
    return levels != nullptr && levels->CurrentLevel ? levels->CurrentLevel->gameObject()->name() : std::string();
  }

  template <class T> static T* Screen() {
    PopupController* popups = PopupController::Instance();
    return popups != nullptr ? popups->Get<T>() : nullptr;
  }
  template <class T> static bool IsOpen() {
    T* popup = Screen<T>();
    return popup != nullptr && popup->isActiveAndEnabled();
  }

  static bool OnScreen(float x, float y) {
    return x >= 0 && x < static_cast<float>(Engine::Screen::width()) && y >= 0 &&
           y < static_cast<float>(Engine::Screen::height());
  }

private:
  // The middle of a UI object's rectangle; empty when the object is missing, inactive or has no rectangle.
  static std::optional<Engine::Vector2> MiddleOf(Engine::GameObject* button) {
    if (button == nullptr || !button->activeInHierarchy()) return std::nullopt;
    auto* rect = button->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    return rect->WorldRect().center();
  }

  Engine::HeadlessDriver& driver_;
  double frame_;
};
