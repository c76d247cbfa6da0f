// The per-run error log: what it keeps, where and when it writes, and which old folders it removes on quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"
#include "startup_fixture.h"

using Zelvane::DeviceLogTracking;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ErrorLogTest : public StartupTesting::StartupFixture {
protected:
  ErrorLogTest() { Engine::GameObject::Create("RuntimeHelper")->AddComponent<Zelvane::RuntimeHelper>(); }

  fs::path UserLogs() const { return dir.path() / "userlogs"; }
};

TEST_F(ErrorLogTest, ErrorsAndExceptionsAreWrittenInOrderUnderTheDateAndTimeOfQuit) {
  DeviceLogTracking::Init();
  Engine::Debug::Log("plain");
  Engine::Debug::LogWarning("careful");
  Engine::Debug::LogAssertion("assumed");
  Engine::Debug::LogError("first error");
  Engine::Debug::LogException(System::InvalidOperationException("bad state"));
  Engine::Debug::Write(Engine::LogType::Error, "with trace", "at Somewhere()");

  SetLocalNow(System::DateTime(2024, 12, 18, 7, 5, 9));
  Engine::FrameLoop::Quit();
  EXPECT_EQ(Read(UserLogs() / "18122024" / "070509" / "logs.txt"),
            "first error\n\nInvalidOperationException: bad state\n\nwith trace\nat Somewhere()\n");
}

TEST_F(ErrorLogTest, ARunWithoutErrorsWritesNothing) {
  DeviceLogTracking::Init();
  Engine::Debug::LogWarning("only a warning");
  Engine::Debug::Log("and a message");
  Engine::FrameLoop::Quit();
  EXPECT_FALSE(fs::exists(UserLogs()));
}

TEST_F(ErrorLogTest, InitTwiceRecordsEachErrorOnce) {
  DeviceLogTracking::Init();
  DeviceLogTracking::Init();
  Engine::Debug::LogError("once");
  Engine::FrameLoop::Quit();
  EXPECT_EQ(Read(UserLogs() / "18122024" / "102030" / "logs.txt"), "once\n\n");
}

TEST_F(ErrorLogTest, ErrorsLoggedOnAnotherThreadAreKeptOnceDelivered) {
  DeviceLogTracking::Init();
  std::thread([] { Engine::Debug::LogError("from a worker"); }).join();
  driver.Step(1);  // the frame's start delivers the line on the main thread
  Engine::FrameLoop::Quit();
  EXPECT_EQ(Read(UserLogs() / "18122024" / "102030" / "logs.txt"), "from a worker\n\n");
}

// Which folders under "userlogs" survive the quit of a run at the given local time.
TEST_F(ErrorLogTest, QuitRemovesFoldersThreeOrMoreDaysOldAndFoldersThatAreNoDate) {
  struct Case {
    System::DateTime now;
    const char* folder;
    bool kept;
  };
  const System::DateTime midnight(2024, 12, 18, 0, 0, 0);
  const System::DateTime beforeMidnight(2024, 12, 17, 23, 59, 59);
  const Case cases[] = {
      {midnight, "15122024", false},        // exactly three days
      {beforeMidnight, "15122024", true},   // a second short of three days
      {midnight, "14122024", false},
      {midnight, "16122024", true},         // two days ago
      {midnight, "18122024", true},         // today
      {midnight, "25122024", true},         // a future date
      {midnight, "notes", false},           // no date at all
      {midnight, "31022024", false},        // an impossible date
      {midnight, "1512024", false},         // too short for the pattern
      {midnight, "15-12-2024", false},
      {midnight, " 16122024", false},       // white space is not allowed
  };
  for (const Case& c : cases) {
    const std::string name = c.folder;
    SCOPED_TRACE(name);
    // Each case is a run of its own: the quit is heard once per run.
    StartupTesting::ResetFramework();
    Engine::FrameLoop::ResetAll();
    Engine::GameObject::Create("RuntimeHelper")->AddComponent<Zelvane::RuntimeHelper>();
    fs::remove_all(UserLogs());
    fs::create_directories(UserLogs() / name / "101010");
    std::ofstream(UserLogs() / name / "101010" / "logs.txt") << "old\n";
    SetLocalNow(c.now);
    DeviceLogTracking::Init();
    Engine::FrameLoop::Quit();
    EXPECT_EQ(fs::exists(UserLogs() / name), c.kept);
  }
}

TEST_F(ErrorLogTest, FilesBesideTheDayFoldersAreLeftAlone) {
  fs::create_directories(UserLogs());
  std::ofstream(UserLogs() / "readme.txt") << "x";
  DeviceLogTracking::Init();
  Engine::Debug::LogError("e");
  Engine::FrameLoop::Quit();
  EXPECT_TRUE(fs::exists(UserLogs() / "readme.txt"));
  EXPECT_TRUE(fs::exists(UserLogs() / "18122024" / "102030" / "logs.txt"));
}

TEST_F(ErrorLogTest, AFailedWriteIsLoggedByTheQuitFanOutAndTheOtherCallbacksStillRun) {
  DeviceLogTracking::Init();
  bool laterRan = false;
  Zelvane::RuntimeHelper::AddQuitCallback(System::Delegate<void()>([&laterRan] { laterRan = true; }));
  Engine::Debug::LogError("e");
  // "userlogs" is a file: neither the cleanup nor the write can use it as a folder.
  std::ofstream(UserLogs()) << "in the way";
  log.Clear();
  Engine::FrameLoop::Quit();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Exception executing action in OnApplicationQuit:"));
  EXPECT_TRUE(laterRan);
}

}  // namespace
