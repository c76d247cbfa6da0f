// Shared fixture: a headless engine, a fresh data directory and both service stand-ins back to their defaults.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/async/async_runtime.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/remote_config/remote_config.h"
#include "support/test_data_dir.h"

// Puts the async runtime, the analytics recorder and the remote configuration, all process-wide,
// back to a fresh start before and after each test. The members are built before the constructor
// body and destroyed after the destructor body, so both resets run while the data folder exists.
class SdkTest : public ::testing::Test {
protected:
  SdkTest() {
    Engine::Debug::SetQuiet(true);
    Engine::AsyncRuntime::Reset();
    Sdk::AnalyticsTesting::Reset();
    Sdk::RemoteConfigTesting::Restart();
  }
  ~SdkTest() override {
    Engine::AsyncRuntime::Reset();
    Sdk::AnalyticsTesting::Reset();
    Sdk::RemoteConfigTesting::Restart();
  }
  // A double holds 1/64 exactly, so frame times add up without rounding.
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 64); }

  TestDataDir dataDir{"sdk_test"};
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};
