// The framework save file: first run, round trip through the file, profiles, the save on focus loss, and the
// recovery from a damaged, unreadable or folder-less file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/foundation/storage/data.h"
#include "framework/foundation/storage/file_helpers.h"
#include "platform/device/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/system/exceptions.h"
#include "support/test_data_dir.h"

using Zelvane::Data;
namespace fs = std::filesystem;

namespace {

std::vector<char> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

class SaveFileTest : public testing::Test {
protected:
  SaveFileTest() {
    Engine::Debug::SetQuiet(true);
    Zelvane::RuntimeHelper::ResetStaticState();
    Data::ResetForTests();
    Engine::GameObject::Create("RuntimeHelper")->AddComponent<Zelvane::RuntimeHelper>();
  }
  ~SaveFileTest() override {
    Data::ResetForTests();
    Zelvane::RuntimeHelper::ResetStaticState();
  }

  fs::path File(int profile) const { return dir.path() / ("masterdata_" + std::to_string(profile) + ".data"); }

  Engine::HeadlessDriver driver;
  TestDataDir dir{"savedata"};
  Engine::LogCapture log;
};

TEST_F(SaveFileTest, FirstRunCreatesAnEmptyFileAndTheFirstFocusLossWritesIt) {
  Data::Init();
  ASSERT_TRUE(fs::is_regular_file(File(0)));
  EXPECT_EQ(fs::file_size(File(0)), 0u);
  EXPECT_FALSE(Data::HasKey("a"));

  Engine::FrameLoop::SendFocus(true);  // gaining focus writes nothing
  EXPECT_EQ(fs::file_size(File(0)), 0u);
  Engine::FrameLoop::SendFocus(false);
  EXPECT_GT(fs::file_size(File(0)), 0u);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);

  // The written empty store opens again without complaint.
  Data::Load();
  EXPECT_FALSE(Data::HasKey("a"));
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}

TEST_F(SaveFileTest, ValuesSurviveTheFileAndMissingKeysAreReported) {
  Data::Init();
  Data::Save<int>("a", 5);
  Data::Save<std::string>("name", "Zoe");
  Data::Save<std::vector<float>>("times", {1.5f, 3.0f});
  Data::Save<int>("a", 6);  // replaces the first value
  Data::Save();

  Data::DeleteAll();
  Data::Load();  // drops memory, reads the file
  EXPECT_EQ(Data::Load<int>("a"), 6);
  EXPECT_EQ(Data::Load<std::string>("name"), "Zoe");
  EXPECT_EQ(Data::Load<std::vector<float>>("times"), (std::vector<float>{1.5f, 3.0f}));

  Data::DeleteKey("a");
  Data::DeleteKey("never");  // no error
  try {
    Data::Load<int>("a");
    FAIL() << "no error for a missing key";
  } catch (const System::Exception& error) {
    EXPECT_EQ(error.Message(), "No data saved with key: a");
  }
  int value = 42;
  EXPECT_FALSE(Data::TryLoad("a", value));
  EXPECT_EQ(value, 0);
  std::string name;
  EXPECT_TRUE(Data::TryLoad("name", name));
  EXPECT_EQ(name, "Zoe");
  EXPECT_THROW(Data::Load<float>("name"), System::InvalidCastException);
}

TEST_F(SaveFileTest, ChangesBetweenWritesStayInMemoryUntilTheNextSave) {
  Data::Init();
  Data::Save<int>("kept", 1);
  Data::Save();
  Data::Save<int>("lost", 2);
  Data::Load();
  EXPECT_TRUE(Data::HasKey("kept"));
  EXPECT_FALSE(Data::HasKey("lost"));
}

TEST_F(SaveFileTest, SaveSubscribersPutTheirValuesInBeforeTheWrite) {
  Data::Init();
  int calls = 0;
  Data::OnSaveEvent.Add([&calls] { Data::Save<int>("late", ++calls); });
  Engine::FrameLoop::SendFocus(false);
  Data::DeleteAll();
  Data::Load();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Data::Load<int>("late"), 1);
}

TEST_F(SaveFileTest, ChangeProfileWritesTheOldProfileThenOpensTheNew) {
  Data::Init();
  Data::Save<int>("a", 5);
  Data::ChangeProfile(1);
  EXPECT_GT(fs::file_size(File(0)), 0u);
  ASSERT_TRUE(fs::is_regular_file(File(1)));
  EXPECT_FALSE(Data::HasKey("a"));

  Data::Save<int>("b", 7);
  const auto before = FileBytes(File(0));
  Data::ChangeProfile(1);  // the same profile: nothing written, nothing reloaded
  EXPECT_TRUE(Data::HasKey("b"));
  EXPECT_EQ(fs::file_size(File(1)), 0u);

  Data::ChangeProfile(0);
  EXPECT_EQ(Data::Load<int>("a"), 5);
  EXPECT_EQ(FileBytes(File(0)), before);
}

TEST_F(SaveFileTest, InitTwiceRegistersOneSaveOnFocusLoss) {
  Data::Init();
  Data::Init();
  int saves = 0;
  Data::OnSaveEvent.Add([&saves] { ++saves; });
  Engine::FrameLoop::SendFocus(false);
  EXPECT_EQ(saves, 1);
}

// A damaged file leaves an open, empty store with an error naming the kept copy, and the next save still works.
TEST_F(SaveFileTest, ADamagedFileOpensEmptyAndIsKeptAside) {
  struct Case {
    const char* name;
    std::string content;
  };
  Data::Init();
  Data::Save<int>("a", 5);
  Data::Save();
  const auto good = FileBytes(File(0));
  const std::vector<Case> cases{
      {"garbage", "this is not a save file"},
      {"truncated", std::string(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 3))},
      {"one byte", "\x01"},
  };
  // Each incident keeps its own copy: the cases run one after the other in the same folder.
  int incident = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data::ResetForTests();
    log.Clear();
    WriteFile(File(0), c.content);
    EXPECT_NO_THROW(Data::Init());
    EXPECT_FALSE(Data::HasKey("a"));
    const std::string asideName = File(0).string() + ".damaged-" + std::to_string(++incident);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is damaged"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, asideName)) << "the message names the kept copy";
    // The damaged bytes are kept, not overwritten by the next save or a later incident.
    for (int earlier = 1; earlier < incident; ++earlier) {
      EXPECT_TRUE(fs::exists(File(0).string() + ".damaged-" + std::to_string(earlier)));
    }
    const auto aside = FileBytes(asideName);
    EXPECT_EQ(std::string(aside.begin(), aside.end()), c.content);
    Data::Save<int>("b", 1);
    Engine::FrameLoop::SendFocus(false);
    Data::Load();
    EXPECT_EQ(Data::Load<int>("b"), 1);
  }
}

TEST_F(SaveFileTest, AnUnreadableFileOrMissingFolderDoesNotStopInit) {
  // The save file's path is a folder: it can be neither read nor replaced.
  fs::create_directories(File(0));
  EXPECT_NO_THROW(Data::Init());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "could not be read"));
  EXPECT_TRUE(fs::is_directory(File(0)));  // nothing of it was removed
  Data::Save<int>("a", 1);
  EXPECT_EQ(Data::Load<int>("a"), 1);  // the store is open
  // The failed write on focus loss is logged by the lifecycle fan-out, not raised.
  log.Clear();
  EXPECT_NO_THROW(Engine::FrameLoop::SendFocus(false));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Exception executing action in OnApplicationFocus:"));
}

// The file exists but reading it fails (a device error, not damaged content): whatever the store does meanwhile,
// the player's file is never replaced by a store that did not read it.
std::string failingPath;
std::vector<std::uint8_t> ReadFailingOne(const std::string& path) {
  if (path == failingPath) throw System::IOException("Cannot read '" + path + "': Input/output error");
  return Zelvane::FileHelpers::ReadAllBytes(path);
}

TEST_F(SaveFileTest, AFileThatFailsToReadIsNeverWrittenOver) {
  Data::Init();
  Data::Save<int>("a", 5);
  Data::Save();
  const auto kept = FileBytes(File(0));
  Data::ResetForTests();
  failingPath = File(0).string();
  Data::SetFileReaderForTests(&ReadFailingOne);

  // Start-up goes on with an empty store and says why.
  EXPECT_NO_THROW(Data::Init());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "could not be read"));
  EXPECT_FALSE(Data::HasKey("a"));
  Data::Save<int>("b", 1);
  Engine::FrameLoop::SendFocus(false);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "not written over"));
  EXPECT_THROW(Data::Save(), System::IOException);
  EXPECT_EQ(FileBytes(File(0)), kept);
  EXPECT_FALSE(fs::exists(fs::path(File(0)).concat(".damaged-1")));

  // A later load lets the read error through, and once the file reads again everything is back and saving works.
  EXPECT_THROW(Data::Load(), System::IOException);
  failingPath.clear();
  Data::Load();
  EXPECT_EQ(Data::Load<int>("a"), 5);
  Data::Save<int>("c", 2);
  Engine::FrameLoop::SendFocus(false);
  Data::Load();
  EXPECT_EQ(Data::Load<int>("c"), 2);
}

TEST_F(SaveFileTest, ChangingToAProfileThatFailsToReadKeepsBothFiles) {
  Data::Init();
  Data::ChangeProfile(1);
  Data::Save<int>("b", 7);
  Data::ChangeProfile(0);
  Data::Save<int>("a", 5);
  const auto profile1 = FileBytes(File(1));
  failingPath = File(1).string();
  Data::SetFileReaderForTests(&ReadFailingOne);

  EXPECT_THROW(Data::ChangeProfile(1), System::IOException);
  EXPECT_FALSE(Data::HasKey("a"));  // the other profile's values are not shown as this one's
  Engine::FrameLoop::SendFocus(false);
  EXPECT_EQ(FileBytes(File(1)), profile1);

  // Back to the first profile: it was written before the change and reads as it was.
  failingPath.clear();
  Data::ChangeProfile(0);
  EXPECT_EQ(Data::Load<int>("a"), 5);
  EXPECT_EQ(FileBytes(File(1)), profile1);
  Data::ChangeProfile(1);
  EXPECT_EQ(Data::Load<int>("b"), 7);
}

TEST_F(SaveFileTest, AMissingDataFolderIsCreated) {
  const fs::path folder = dir.path() / "nested" / "deeper";
  Engine::Application::SetPersistentDataPath(folder);
  fs::remove_all(dir.path() / "nested");
  EXPECT_NO_THROW(Data::Init());
  EXPECT_TRUE(fs::is_regular_file(folder / "masterdata_0.data"));

  // Removed behind the open store's back: the next write puts the folder back.
  Data::Save<int>("a", 1);
  fs::remove_all(dir.path() / "nested");
  Engine::FrameLoop::SendFocus(false);
  Data::DeleteAll();
  Data::Load();
  EXPECT_EQ(Data::Load<int>("a"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Warning) + log.Count(Engine::LogType::Error), 0u);
}

TEST_F(SaveFileTest, AWriteLeavesNoTemporaryFileBehind) {
  Data::Init();
  Data::Save<std::string>("a", std::string(10000, 'x'));
  Data::Save();
  Data::Save();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"masterdata_0.data"});
}

}  // namespace
