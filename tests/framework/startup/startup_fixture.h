// A clean framework per test: headless engine, in-memory preferences, a fresh data folder, the manual clock in a
// fixed local zone, and every static of the start-up, lifecycle, error log, save file and ad facade reset.
#pragma once

#include <gtest/gtest.h>

#include "framework/foundation/runtime/device_log_tracking.h"
#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/foundation/storage/data.h"
#include "framework/services/ads/advertising.h"
#include "framework/services/ads/applovin_ad_client.h"
#include "framework/services/startup/runtime_manager.h"
#include "platform/assets/resources.h"
#include "platform/assets/runtime_initialize.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/system/clock.h"
#include "platform/system/datetime.h"
#include "platform/system/timezone.h"
#include "support/test_data_dir.h"

namespace StartupTesting {

inline void ResetFramework() {
  Zelvane::RuntimeManager::ResetForTests();
  Zelvane::DeviceLogTracking::ResetForTests();
  Zelvane::Data::ResetForTests();
  Zelvane::RuntimeHelper::ResetStaticState();
  Zelvane::Monetization::ApplovinAdClient::ResetForTests();
  Zelvane::Monetization::Advertising::ResetForTests();
  Sdk::MaxSdkTesting::Reset();
  Engine::RuntimeInitialize::Clear();
  Engine::Resources::ClearCache();
}

// 18 December 2024, 10:20:30 local time, in a zone two hours ahead of UTC.
inline System::DateTime LocalStart() { return System::DateTime(2024, 12, 18, 10, 20, 30); }

class StartupFixture : public testing::Test {
protected:
  StartupFixture() {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::OpenInMemory();
    ResetFramework();
  }
  ~StartupFixture() override { ResetFramework(); }

  // Sets the manual clock to a local wall time of the test zone.
  static void SetLocalNow(const System::DateTime& local) {
    System::Clock::SetManual(System::DateTime(local.Ticks() - System::TimeSpan::FromHours(2).Ticks()));
  }

  System::LocalTimeZoneScope zone{System::TimeZoneInfo::CreateFixed(System::TimeSpan::FromHours(2), "Test+2")};
  System::ManualClockScope clock{System::DateTime(LocalStart().Ticks() - System::TimeSpan::FromHours(2).Ticks())};
  Engine::HeadlessDriver driver;
  TestDataDir dir{"startup"};
  Engine::LogCapture log;
};

}  // namespace StartupTesting
