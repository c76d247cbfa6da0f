// Shared set-up: a fresh engine, the fixture asset root and empty asset caches for every test.
#pragma once

#include <gtest/gtest.h>

#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/runtime_initialize.h"
#include "platform/assets/scene_manager.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "probe_types.h"

namespace AssetTests {

class AssetTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterProbeTypes();
    Engine::AssetPaths::SetRoot(std::filesystem::path(ZELVANE_SOURCE_DIR) / "tests" / "fixtures" / "assets");
    Engine::Resources::ClearCache();
    Engine::SceneManager::Reset();
    Engine::RuntimeInitialize::Clear();
    Probe::AwakeLog().clear();
  }
  void TearDown() override {
    Engine::SceneManager::Reset();
    Engine::RuntimeInitialize::Clear();
  }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};

}  // namespace AssetTests
