// A fresh data folder for one test, named after the process and the running test, set as the application's
// persistent-data path while it lives and removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/device/application.h"

class TestDataDir {
public:
  explicit TestDataDir(std::string_view prefix)
      : path_(std::filesystem::temp_directory_path() /
              (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    Engine::Application::SetPersistentDataPath(path_);
  }
  ~TestDataDir() {
    Engine::Application::ResetSettings();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestDataDir(const TestDataDir&) = delete;
  TestDataDir& operator=(const TestDataDir&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

private:
  std::filesystem::path path_;
};
