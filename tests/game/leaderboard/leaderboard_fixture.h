// The leaderboard screens from their real templates under a popup registry, a leaderboard button on the canvas,
// the backend stand-in in the test's own data folder and the connectivity probes scripted.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/helpers/network_status.h"
#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "framework/services/backend/service_settings.h"
#include "framework/tween/core/runtime_utilities.h"
#include "framework/ui/button/ui_button.h"
#include "game/leaderboard/button/button_leaderboard.h"
#include "game/leaderboard/button/leaderboard_button_registration.h"
#include "game/leaderboard/messages/message_registration.h"
#include "game/leaderboard/ranking/ranking_registration.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_registration.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/sdk/backend/playfab_client.h"
#include "platform/sdk/backend/playfab_testing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/backend_test_support.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registration.h"
#include "platform/web/web_request.h"
#include "support/test_data_dir.h"

using Zelvane::GameService::AuthService;
using Zelvane::GameService::LoginResultModel;

// Gives each test a complete leaderboard scene on a headless engine and clears the process-wide
// state again afterwards. The constructor registers component types and resets preferences,
// tweens, backend and login, but creates no objects, so a test can still seed players before
// anything runs. BuildScene then makes the registry and the button, and it must come before
// ClickLeaderboard, Get and IsOpen, which use pointers that are null until then. Step moves time,
// while Calls and Requests read what reached the backend since its log was last cleared.
class LeaderboardFixture : public ::testing::Test {
protected:
  LeaderboardFixture() : dataDir_("leaderboard") {
    Engine::Debug::SetQuiet(true);
    Engine::Screen::SetResolution(1080, 1920);
    // Keeps preferences in memory, so fetch stamps and login flags written by a test do not land
    // in a real store.
    Engine::PlayerPrefs::OpenInMemory();
    Engine::UI::RegisterUIComponents();
    RegisterPopupComponents();
    Zelvane::UI::RegisterUIButtonComponents();
    RegisterLeaderboardMessageComponents();
    RegisterLeaderboardRankingComponents();
    RegisterLeaderboardButtonComponents();
    Zelvane::GameService::RegisterBackendTypes();
    Engine::AssetPaths::SetRoot(ZELVANE_SOURCE_DIR "/assets");
    Engine::Resources::ClearCache();
    Tweening::Reset();
    Zelvane::Tween::RuntimeUtilities::Initialize();
    Sdk::PlayFabTesting::Reset();
    Sdk::PlayFabSettings::SetTitleId("T1");
    // Differs from the US given to Init below, so a VN found in the login result later cannot be a
    // leftover of this reset.
    Sdk::PlayFabTesting::SetLoginCountry(std::string("VN"));
    AuthService::Instance()->Reset();
    LoginResultModel::Init("", std::nullopt, "US", false);
    ScriptConnection(true);
  }
  // The body runs before the members are destroyed, so the driver still exists while the scene is
  // taken down. Objects go first and the backend and login resets follow.
  ~LeaderboardFixture() override {
    // Destroyed the normal way, so components leave the backend's process-wide events before the world reset.
    for (const Engine::Ref<Engine::GameObject>& root : roots) {
      if (Engine::GameObject* object = root.Get()) Engine::Object::DestroyImmediate(object);
    }
    Engine::WebRequest::ClearScripts();
    Tweening::Reset();
    Sdk::PlayFabTesting::Reset();
    AuthService::Instance()->Reset();
    LoginResultModel::Init("", std::nullopt, "US", false);
    Engine::PlayerPrefs::Close();
    Engine::Screen::ResetSettings();
  }

  static void ScriptConnection(bool online) { TestSupport::ScriptConnection(online); }

  // The scene: camera, event system, the registry with the four leaderboard popups, and the button.
  void BuildScene() {
    auto* cameraObject = Engine::GameObject::Create("Main Camera", nullptr);
    cameraObject->SetTag("MainCamera");
    // 0.5625 is 1080 / 1920, the aspect of the resolution set in the constructor.
    cameraObject->AddComponent<Engine::Camera>()->SetAspect(0.5625F);
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    // Lives until the function returns, so the registry's canvas and popup list and the button's
    // block are all filled in while the batch is open.
    Engine::CreationBatch batch;
    auto* root = Engine::GameObject::Create("PopupController", nullptr);
    // The canvas and the button are descendants of this object, so destroying this one root takes
    // them along.
    roots.emplace_back(root);
    auto* canvas = Engine::GameObject::Create("Canvas", root->transform());
    // Added before the registry stores the canvas transform, because a RectTransform replaces the
    // plain one and a reference taken earlier would point at the old transform.
    canvas->AddComponent<Engine::UI::RectTransform>();
    canvas->AddComponent<Engine::UI::Canvas>();
    canvas->AddComponent<Engine::UI::GraphicRaycaster>();
    auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
    registry = root->AddComponent<PopupController>();
    registry->CanvasTransform = Engine::Ref<Engine::Transform>(canvas->transform());
    registry->CanvasScaler = Engine::Ref<Engine::UI::CanvasScaler>(scaler);
    for (const char* name : {"Popups/PopupEnterName", "Popups/PopupLeaderboard", "Popups/PopupNoInternet",
                             "Popups/PopupNotification"}) {
      auto popup = Engine::Resources::Load<Popup>(name);
      EXPECT_TRUE(static_cast<bool>(popup)) << name;
      registry->Popups.push_back(popup);
    }
    auto* buttonObject = Engine::GameObject::Create("ButtonLeaderboard", canvas->transform());
    buttonObject->AddComponent<Engine::UI::RectTransform>();
    buttonObject->AddComponent<Engine::UI::Image>();
    uiButton = buttonObject->AddComponent<Zelvane::UI::UIButton>();
    auto* blockObject = Engine::GameObject::Create("Block", canvas->transform());
    blockObject->SetActive(false);
    leaderboardButton = buttonObject->AddComponent<ButtonLeaderboard>();
    leaderboardButton->SetBlock(blockObject);
    // Must match the statistic name that tests seed; the country board uses the same name with the
    // country code appended, as in RANK_LEVEL_VN.
    leaderboardButton->nameTable = "RANK_LEVEL";
  }

  // A frame is 1/16 second, which a double holds exactly, so 16 frames add up to one second
  // without rounding error.
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 16); }

  // Clicks the leaderboard button and lets the probe, the login(s) and the popup's show run.
  void ClickLeaderboard() {
    uiButton->onClick().Invoke();
    Step(24);
  }

  template <class P>
  P* Get() const {
    return registry->Get<P>();
  }
  // A popup that the registry does not have counts as closed, and so does an active one below an
  // inactive parent.
  template <class P>
  bool IsOpen() const {
    P* popup = registry->Get<P>();
    return popup != nullptr && popup->gameObject()->activeInHierarchy();
  }

  // How often the backend was called through `api` since the log was last cleared.
  static int Calls(const std::string& api) {
    int count = 0;
    for (const Sdk::BackendCall& call : Sdk::PlayFabTesting::CallLog()) count += call.Api == api ? 1 : 0;
    return count;
  }
  // Keeps the order of the calls, so index 1 is the second request made through that api.
  static std::vector<std::string> Requests(const std::string& api) {
    std::vector<std::string> requests;
    for (const Sdk::BackendCall& call : Sdk::PlayFabTesting::CallLog()) {
      if (call.Api == api) requests.push_back(call.Request);
    }
    return requests;
  }

  // Declared ahead of roots and dataDir_, so it is destroyed after both, as members go in reverse
  // order.
  Engine::HeadlessDriver driver;
  std::vector<Engine::Ref<Engine::GameObject>> roots;  // destroyed before the world reset
  PopupController* registry = nullptr;
  Zelvane::UI::UIButton* uiButton = nullptr;
  ButtonLeaderboard* leaderboardButton = nullptr;

private:
  TestDataDir dataDir_;
};
