// A headless engine with the game's types registered, the shipped assets and an in-memory preference store;
// the game's static bus and notifications are emptied around each test.
#pragma once

#include <gtest/gtest.h>

#include "game/data/config_controller.h"
#include "game/data/constant.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/levelcheck/level_check.h"
#include "game/setup/game_setup.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/layer_mask.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"

// Tests deriving from the fixture below share one reset of process-wide state: its constructor
// empties the buses, tweens, published configs and resource cache before a test body runs. The
// test then creates objects or loads a scene and advances them frame by frame through `driver`.
// The destructor empties the buses, tweens and configs again and closes the store, so listeners
// added by one test are not called in the next.
inline void ClearGameBus() {
  EventDispatcher::RemoveAllListeners();
  EventController::ClearAll();
}

class FlowFixture : public ::testing::Test {
protected:
  FlowFixture() {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::OpenInMemory();
    ClearGameBus();
    GameSetup::RegisterAllTypes();
    GameSetup::ConfigureEngine();
    Engine::AssetPaths::SetRoot(ZELVANE_ASSETS_DIR);
    Engine::Application::SetAssetsRoot(ZELVANE_ASSETS_DIR);
    // Done after both roots are set, so nothing cached by an earlier test is served to this one.
    Engine::Resources::ClearCache();
    Tweening::Reset();
    ConfigController::ResetPublished();
  }
  ~FlowFixture() override {
    ClearGameBus();
    Tweening::Reset();
    ConfigController::ResetPublished();
    Engine::PlayerPrefs::Close();
  }

  // An orthographic main camera of half-height 10 looking at the origin.
  Engine::Camera* MakeCamera() {
    auto* object = Engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(10.0f);
    return camera;
  }
  // Needs a main camera first, from MakeCamera or a loaded scene. The point is taken on the z = 0
  // plane.
  Engine::Vector3 Screen(Engine::Vector2 world) const {
    return Engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
  }

  // As a member it is built before the constructor body and destroyed after the destructor body.
  Engine::HeadlessDriver driver;
};
