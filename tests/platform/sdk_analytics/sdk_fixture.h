// Shared fixture: a headless engine, a fresh data directory and both service stand-ins back to their defaults.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/async/async_runtime.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/remote_config/remote_config.h"

class SdkTest : public ::testing::Test {
protected:
  SdkTest() {
    Engine::Debug::SetQuiet(true);
    dataDir = std::filesystem::temp_directory_path() /
              ("sdk_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    Engine::Application::SetPersistentDataPath(dataDir);
    Engine::AsyncRuntime::Reset();
    Sdk::AnalyticsTesting::Reset();
    Sdk::RemoteConfigTesting::Restart();
  }
  ~SdkTest() override {
    Engine::AsyncRuntime::Reset();
    Sdk::AnalyticsTesting::Reset();
    Sdk::RemoteConfigTesting::Restart();
    Engine::Application::ResetSettings();
    std::filesystem::remove_all(dataDir);
  }
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 64); }

  std::filesystem::path dataDir;
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};
