// Shared fixture for the game's services: a headless engine, a fresh data directory with its own preference
// store, the service stand-ins and the game's statics back to a fresh process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/gameplay/core/event_controller.h"
#include "platform/async/async_runtime.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"

class ServicesTest : public ::testing::Test {
protected:
  ServicesTest() {
    Engine::Debug::SetQuiet(true);
    dataDir = std::filesystem::temp_directory_path() /
              ("services_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    Engine::Application::SetPersistentDataPath(dataDir);
    Engine::PlayerPrefs::Open(dataDir / "prefs.db");
    Engine::AsyncRuntime::Reset();
  }
  ~ServicesTest() override {
    Engine::AsyncRuntime::Reset();
    Engine::PlayerPrefs::Close();
    EventController::OnSoundChanged.Clear();
    Engine::Application::ResetSettings();
    std::filesystem::remove_all(dataDir);
  }
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 64); }

  std::filesystem::path dataDir;
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};
