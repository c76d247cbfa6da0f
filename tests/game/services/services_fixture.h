// Shared fixture for the game's services: a headless engine, a fresh data directory with its own preference
// store, the service stand-ins and the game's statics back to a fresh process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/gameplay/core/event_controller.h"
#include "platform/async/async_runtime.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "support/test_data_dir.h"

class ServicesTest : public ::testing::Test {
protected:
  ServicesTest() {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::Open(dataDir.path() / "prefs.db");
    Engine::AsyncRuntime::Reset();
  }
  ~ServicesTest() override {
    Engine::AsyncRuntime::Reset();
    Engine::PlayerPrefs::Close();
    EventController::OnSoundChanged.Clear();
  }
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 64); }

  TestDataDir dataDir{"services_test"};
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};
