// A clean backend layer per test: headless engine, in-memory preferences, a fresh data folder (holding the
// embedded service's store and an asset root of the test's own), and every static of the layer reset.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "framework/services/backend/service_settings.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/async/async_runtime.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/backend/playfab_testing.h"
#include "support/backend_test_support.h"
#include "support/test_data_dir.h"

namespace BackendTesting {

inline void ResetLayer() { TestSupport::ResetBackend(); }

class BackendFixture : public testing::Test {
protected:
  BackendFixture() : previousRoot_(Engine::AssetPaths::Root()) {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::OpenInMemory();
    Zelvane::GameService::RegisterBackendTypes();
    Engine::AssetPaths::SetRoot(dir.path() / "assets");
    std::filesystem::create_directories(dir.path() / "assets" / "Resources");
    ResetLayer();
    Sdk::PlayFabSettings::SetTitleId("T1");
    Sdk::PlayFabTesting::SetLoginCountry(std::string("VN"));
  }
  ~BackendFixture() override {
    ResetLayer();
    Engine::AssetPaths::SetRoot(previousRoot_);
    Engine::PlayerPrefs::Close();
  }

  void WriteResource(const std::string& name, const std::string& json) {
    std::ofstream(dir.path() / "assets" / "Resources" / (name + ".json")) << json;
  }

  Engine::HeadlessDriver driver;
  TestDataDir dir{"backend"};
  Engine::LogCapture log;

private:
  std::filesystem::path previousRoot_;
};

}  // namespace BackendTesting
