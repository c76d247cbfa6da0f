// The framework start-up: what exists after it and in which order, the first-run time, the once-only rule, and
// that a damaged save file or stored time does not stop it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/foundation/storage/storage.h"
#include "framework/services/ads/ad_settings.h"
#include "platform/device/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "startup_fixture.h"

using Zelvane::RuntimeHelper;
using Zelvane::RuntimeManager;
using Zelvane::Monetization::Advertising;
using Zelvane::Monetization::AdSettings;
namespace fs = std::filesystem;

namespace {

// Tests drive the start-up through RuntimeManager and then look at what it left behind. The
// fixture itself creates no lifecycle object, so one that is found later was built by the start-up
// under test.
class RuntimeManagerTest : public StartupTesting::StartupFixture {
protected:
  // Collects matches among the root objects kept across scene loads instead of stopping at the
  // first, so a second start-up that built a duplicate shows as a size of 2. The list is empty
  // before the start-up has run.
  static std::vector<Engine::GameObject*> HelperObjects() {
    std::vector<Engine::GameObject*> found;
    for (Engine::GameObject* root : Engine::Scenes::DontDestroyOnLoadScene().GetRootGameObjects())
      if (root->name() == "RuntimeHelper") found.push_back(root);
    return found;
  }
};

TEST_F(RuntimeManagerTest, StartUpBuildsTheLifecycleObjectThenTheServicesThenAnnounces) {
  // Each field starts at the opposite of the value expected below, so if the event is never raised
  // all six checks fail instead of passing on defaults.
  struct Seen {
    bool helperAlive = false;
    bool facadeAlive = false;
    bool saveFileOpen = false;
    bool installationStored = false;
    bool managerInitialized = true;
    bool readyLogged = true;
  } seen;
  // The handler samples the state while Init is still running. Checks made after Init returns
  // could not tell whether something existed before the event or came later.
  RuntimeManager::OnInitialized.Add([&] {
    seen.helperAlive = RuntimeHelper::IsInitialized();
    seen.facadeAlive = Advertising::Instance() != nullptr;
    seen.saveFileOpen = fs::is_regular_file(dir.path() / "masterdata_0.data");
    seen.installationStored = Engine::PlayerPrefs::HasKey("APP_INSTALLATION_TIMESTAMP");
    seen.managerInitialized = RuntimeManager::IsInitialized();
    seen.readyLogged = log.Contains("RuntimeManager has been initialized.");
  });
  RuntimeManager::Init();

  EXPECT_TRUE(seen.helperAlive);
  EXPECT_TRUE(seen.facadeAlive);
  EXPECT_TRUE(seen.saveFileOpen);
  EXPECT_TRUE(seen.installationStored);
  EXPECT_FALSE(seen.managerInitialized);  // the flag is set only after the event
  EXPECT_FALSE(seen.readyLogged);         // the line comes last
  EXPECT_TRUE(RuntimeManager::IsInitialized());
  EXPECT_EQ(log.Count(Engine::LogType::Log, "RuntimeManager has been initialized."), 1u);

  // One hidden object, kept across loads, with the lifecycle component first and the facade after it.
  const auto objects = HelperObjects();
  // Stops the test here when the list is empty, because front() on an empty vector is undefined.
  ASSERT_EQ(objects.size(), 1u);
  Engine::GameObject* object = objects.front();
  EXPECT_EQ(object->hideFlags(), Engine::HideFlags::HideInHierarchy);
  EXPECT_EQ(RuntimeHelper::Instance()->gameObject(), object);
  EXPECT_EQ(Advertising::Instance()->gameObject(), object);
  const auto components = object->GetComponents<Engine::MonoBehaviour>();
  // The size must be certain before the two elements are indexed; the casts then check the type at
  // each position, and so the order.
  ASSERT_EQ(components.size(), 2u);
  EXPECT_NE(dynamic_cast<RuntimeHelper*>(components[0]), nullptr);
  EXPECT_NE(dynamic_cast<Advertising*>(components[1]), nullptr);

  // The services hang on the lifecycle object: focus loss writes the save file, quit writes the error log.
  Engine::Debug::LogError("during the run");
  Engine::FrameLoop::SendFocus(false);
  // The save file is created empty, so a size above zero proves that the focus loss reached the
  // save.
  EXPECT_GT(fs::file_size(dir.path() / "masterdata_0.data"), 0u);
  Engine::FrameLoop::Quit();
  // The folder names come from the manual clock, still at its start: 18 December 2024 gives
  // 18122024 and 10:20:30 gives 102030. The file exists because an error was logged; a run without
  // errors writes none.
  EXPECT_TRUE(fs::exists(dir.path() / "userlogs" / "18122024" / "102030" / "logs.txt"));
}

TEST_F(RuntimeManagerTest, TheFirstRunTimeIsWrittenOnceAndKeptByLaterRuns) {
  // Nothing is stored yet, and the getter answers with the epoch instead of failing.
  EXPECT_EQ(RuntimeManager::GetAppInstallationTimestamp(), RuntimeManager::UnixEpoch);
  RuntimeManager::Init();
  const System::DateTime first = RuntimeManager::GetAppInstallationTimestamp();
  EXPECT_EQ(first, StartupTesting::LocalStart());
  EXPECT_EQ(first.Kind(), System::DateTimeKind::Local);
  EXPECT_EQ(RuntimeHelper::GetAppInstallationTime(), first);
  const std::string stored = Engine::PlayerPrefs::GetString("APP_INSTALLATION_TIMESTAMP", "");

  // A later run: the same preferences, a fresh process state, a later clock.
  StartupTesting::ResetFramework();
  Engine::FrameLoop::ResetAll();
  // The reset leaves the in-memory preferences alone, so the stored time is still there. Moving
  // the clock to 2 January 2025 makes a second write visible, as it would store a different time.
  SetLocalNow(System::DateTime(2025, 1, 2, 8, 0, 0));
  RuntimeManager::Init();
  EXPECT_EQ(Engine::PlayerPrefs::GetString("APP_INSTALLATION_TIMESTAMP", ""), stored);
  EXPECT_EQ(RuntimeManager::GetAppInstallationTimestamp(), first);
}

TEST_F(RuntimeManagerTest, ASecondInitDoesNothing) {
  int raised = 0;
  RuntimeManager::OnInitialized.Add([&raised] { ++raised; });
  RuntimeManager::Init();
  // Drops the lines of the first start-up, so that anything logged by the two repeated calls makes
  // the final check fail.
  log.Clear();
  RuntimeManager::Init();
  RuntimeManager::AutoInitialize();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(HelperObjects().size(), 1u);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RuntimeManagerTest, NothingHappensWhileNotPlayingAndALaterCallStillStarts) {
  // A refused start must leave no trace: neither an object nor a stored time, and no flag that
  // would block the later call.
  Engine::Application::SetIsPlaying(false);
  RuntimeManager::Init();
  EXPECT_FALSE(RuntimeManager::IsInitialized());
  EXPECT_TRUE(HelperObjects().empty());
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("APP_INSTALLATION_TIMESTAMP"));

  Engine::Application::SetIsPlaying(true);
  RuntimeManager::Init();
  EXPECT_TRUE(RuntimeManager::IsInitialized());
  EXPECT_EQ(HelperObjects().size(), 1u);
}

TEST_F(RuntimeManagerTest, WithoutAutomaticStartTheLifecycleObjectCarriesNoFacade) {
  Zelvane::Monetization::RegisterAdSettings();
  // Has to be set before Init, which decides whether the facade is added.
  AdSettings::Instance()->runtimeAutoInitialize = false;
  RuntimeManager::Init();
  EXPECT_TRUE(RuntimeHelper::IsInitialized());
  EXPECT_EQ(Advertising::Instance(), nullptr);
  // Gives a late start three frames to show itself; with the facade present, one frame is enough
  // to initialize it.
  driver.Step(3);
  EXPECT_FALSE(Advertising::IsInitialized());
}

TEST_F(RuntimeManagerTest, ADamagedSaveFileDoesNotKeepTheFacadeOut) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before Init
  // opens the file. The hex escape ends at the g, which is no hex digit, so the content is byte 7
  // followed by the text.
  std::ofstream(dir.path() / "masterdata_0.data", std::ios::binary) << "\x07garbage that is no store";
  bool raised = false;
  RuntimeManager::OnInitialized.Add([&raised] { raised = true; });
  RuntimeManager::Init();
  EXPECT_TRUE(raised);
  EXPECT_TRUE(RuntimeManager::IsInitialized());
  ASSERT_NE(Advertising::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is damaged"));
  driver.Step(1);  // the facade's start step
  EXPECT_TRUE(Advertising::IsInitialized());
}

TEST_F(RuntimeManagerTest, AnUnreadableStoredFirstRunTimeIsRecordedAgain) {
  Engine::PlayerPrefs::SetString("APP_INSTALLATION_TIMESTAMP", "not a number");
  RuntimeManager::Init();
  EXPECT_TRUE(RuntimeManager::IsInitialized());
  EXPECT_EQ(log.Count(Engine::LogType::Log, "RuntimeManager has been initialized."), 1u);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "first-run time"));
  // The bad text is replaced by the current clock time, not by the epoch that stands for nothing
  // stored.
  EXPECT_EQ(RuntimeManager::GetAppInstallationTimestamp(), StartupTesting::LocalStart());
}

TEST_F(RuntimeManagerTest, TheLoadTimeHookRunsTheStartUpAfterTheFirstScene) {
  // The fixture clears the registered hooks, so they are added again here. Running the earlier
  // stage first shows that the start-up is tied to the later one.
  RuntimeManager::RegisterLoadHooks();
  Engine::RuntimeInitialize::Run(Engine::RuntimeInitializeLoadType::BeforeSceneLoad);
  EXPECT_FALSE(RuntimeManager::IsInitialized());
  Engine::RuntimeInitialize::Run(Engine::RuntimeInitializeLoadType::AfterSceneLoad);
  EXPECT_TRUE(RuntimeManager::IsInitialized());
}

TEST_F(RuntimeManagerTest, TheConsoleLogSwitchesOffAndOn) {
  RuntimeManager::EnableConsoleLog(false);
  Engine::Debug::Log("hidden");
  RuntimeManager::EnableConsoleLog(true);
  Engine::Debug::Log("shown");
  // Checked after switching on again: a line logged while the console log was off is dropped, not
  // held back and delivered later.
  EXPECT_FALSE(log.Contains("hidden"));
  EXPECT_TRUE(log.Contains("shown"));
}

}  // namespace
