// Device facts: region from locale texts, data folder resolution order, URL recording, the stable device id.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/device/application.h"
#include "platform/device/data_paths.h"
#include "platform/device/device_region.h"
#include "platform/device/gui_utility.h"
#include "platform/device/system_info.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// Checks how the platform layer derives regions and folders, and how it keeps application-wide
// settings. The path rules are run as tables with the environment lookup passed in as a function,
// so they don't depend on the machine's variables. The settings, device id and clipboard are
// static state; their tests share a fixture that supplies a temporary folder and resets the
// application and system settings afterwards.
TEST(DeviceRegionTest, RegionComesFromTheLocaleTerritory) {
  // A region is the two letters right after the language, put in upper case, with encoding and
  // modifier cut off: "fr_fr.ISO-8859-1" gives "FR". Anything else there yields "IV": digits as in
  // "es_419", a mixed "1E", or a script as in "zh_Hant_TW", where the later "TW" is not searched
  // for.
  const std::map<std::string, std::string> cases = {
      {"en_US.UTF-8", "US"}, {"de_DE", "DE"},       {"fr_fr.ISO-8859-1", "FR"}, {"pt_BR@latin", "BR"},
      {"sr_RS@latin", "RS"}, {"en-GB", "GB"},       {"C", "IV"},                {"POSIX", "IV"},
      {"C.UTF-8", "IV"},     {"en", "IV"},          {"", "IV"},                 {"es_419.UTF-8", "IV"},
      {"de_1E", "IV"},       {"zh_Hant_TW", "IV"},
  };
  for (const auto& [locale, region] : cases) EXPECT_EQ(DeviceRegion::RegionFromLocale(locale), region) << locale;
}

TEST(DeviceRegionTest, OverrideWinsOverTheLocale) {
  DeviceRegion::SetOverride("NL");
  EXPECT_EQ(DeviceRegion::CurrentRegionTwoLetter(), "NL");
  // An empty optional removes the override, which would otherwise hide the locale set next. LC_ALL
  // outranks the other locale variables, so the machine's own LANG does not matter here.
  DeviceRegion::SetOverride(std::nullopt);
  ::setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(DeviceRegion::CurrentRegionTwoLetter(), "IT");
  ::unsetenv("LC_ALL");
}

TEST(DataPathsTest, OptionThenXdgThenHome) {
  struct Case {
    std::string option;
    std::map<std::string, std::string> env;
    fs::path expected;
  };
  // The option is used exactly as given, while folders from the environment get a subfolder:
  // "/xdg" becomes "/xdg/zelvane". An empty XDG_DATA_HOME counts as unset and falls through to
  // HOME.
  const std::vector<Case> cases = {
      {"/opt/run", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/opt/run"},
      {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/zelvane"},
      {"", {{"HOME", "/home/u"}}, "/home/u/.local/share/zelvane"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {"", {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/u"}}, "/home/u/.local/share/zelvane"},
      {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/zelvane"},
  };
  for (const Case& c : cases) {
    // Behaves like getenv: null for an unset name, an empty string for one set to nothing. The
    // returned pointer belongs to the case's map, which outlives the call.
    auto env = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DataPaths::ResolvePersistentDataPath(c.option, env), c.expected) << c.expected;
  }
}

TEST(DataPathsTest, AssetsOptionThenEnvironmentThenBesideTheExecutable) {
  auto env = [](const char* name) -> const char* {
    return std::string(name) == "ZELVANE_ASSETS" ? "/repo/assets" : nullptr;
  };
  auto none = [](const char*) -> const char* { return nullptr; };
  EXPECT_EQ(DataPaths::ResolveAssetsRoot("/given", env), fs::path("/given"));
  EXPECT_EQ(DataPaths::ResolveAssetsRoot("", env), fs::path("/repo/assets"));
  // The last resort is relative to the executable, not to the working directory, so the result is
  // the same wherever the program is started.
  EXPECT_EQ(DataPaths::ResolveAssetsRoot("", none), DataPaths::ExecutableDirectory() / "assets");
}

class ApplicationTest : public ::testing::Test {
protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    // The process id keeps test programs running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("device_test_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; a missing folder is no error.
    // The folder is not created here, so tests that need it must make it or have it made.
    fs::remove_all(dir);
  }
  void TearDown() override {
    Application::ResetSettings();
    // Also forgets the cached device id, so the next test does not inherit it.
    SystemInfo::ResetOverrides();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(ApplicationTest, DataFolderIsCreatedWhenSet) {
  // Both levels are missing at this point, so the parents have to be created as well.
  Application::SetPersistentDataPath(dir / "nested" / "data");
  EXPECT_TRUE(fs::is_directory(dir / "nested" / "data"));
  EXPECT_EQ(Application::persistentDataPath(), (dir / "nested" / "data").string());
}

// A data folder that cannot be made does not stop the game: it is named in an error and kept as the path.
TEST_F(ApplicationTest, ADataFolderThatCannotBeMadeIsReportedAndKept) {
  fs::create_directories(dir);
  // A regular file stands where a parent folder is needed, so creation fails whatever rights the
  // user has. The temporary stream closes at the end of the statement, leaving the file in place.
  std::ofstream(dir / "file") << "in the way";
  Engine::LogCapture log;
  EXPECT_NO_THROW(Application::SetPersistentDataPath(dir / "file" / "data"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The data folder " + (dir / "file" / "data").string() +
                                                       " cannot be created"));
  EXPECT_EQ(Application::persistentDataPath(), (dir / "file" / "data").string());
}

TEST_F(ApplicationTest, StreamingAssetsSitUnderTheAssetsRoot) {
  Application::SetAssetsRoot("/somewhere/assets");
  EXPECT_EQ(Application::streamingAssetsPath(), "/somewhere/assets/StreamingAssets");
}

TEST_F(ApplicationTest, OpenURLIsRecordedAndLoggedButNothingRuns) {
  LogCapture capture;
  Application::OpenURL("https://example.org/privacy?x=1;rm -rf /");
  Application::OpenURL("https://example.org/terms");
  const auto urls = Application::openedURLs();
  ASSERT_EQ(urls.size(), 2u);
  // The text is kept character for character, with the space and semicolon neither escaped nor
  // cut.
  EXPECT_EQ(urls[0], "https://example.org/privacy?x=1;rm -rf /");
  EXPECT_TRUE(capture.Contains("https://example.org/terms"));
  Application::ClearOpenedURLs();
  EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(ApplicationTest, QuitRaisesTheFlagAndCallsTheHandler) {
  int calls = 0;
  Application::SetQuitHandler([&calls] { ++calls; });
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(calls, 1);
  // The handler holds a reference to the local counter, so it is removed before the counter goes
  // out of scope.
  Application::SetQuitHandler({});
}

TEST_F(ApplicationTest, DesktopDefaultsClaimMobileOnLinux) {
  // The mobile flag and the platform value are independent settings: by default the flag is true
  // while the platform reads LinuxPlayer.
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::isEditor());
  Application::SetIsMobilePlatform(false);
  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_FALSE(Application::isMobilePlatform());
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
}

TEST_F(ApplicationTest, DeviceIdentifierIsMadeOnceAndKeptInTheDataFolder) {
  // Must come before the first read of the id, because the id file is written into the data folder
  // in force at that time.
  Application::SetPersistentDataPath(dir);
  const std::string first = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(fs::exists(dir / "device_id"));
  SystemInfo::ResetOverrides();  // drops the cache: the next read comes from the file
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);

  SystemInfo::SetDeviceUniqueIdentifier("fixed-id");
  // A value set by hand wins over the one stored in the file.
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "fixed-id");
  SystemInfo::SetDeviceModel("Pixel Test");
  EXPECT_EQ(SystemInfo::deviceModel(), "Pixel Test");
}

TEST_F(ApplicationTest, ClipboardUsesTheBufferUntilAWindowInstallsOne) {
  GUIUtility::SetSystemCopyBuffer("copied");
  EXPECT_EQ(GUIUtility::systemCopyBuffer(), "copied");
  std::string windowClipboard;
  GUIUtility::SetClipboardBackend([&] { return windowClipboard; }, [&](const std::string& t) { windowClipboard = t; });
  GUIUtility::SetSystemCopyBuffer("to window");
  EXPECT_EQ(windowClipboard, "to window");
  EXPECT_EQ(GUIUtility::systemCopyBuffer(), "to window");
  // Both functions refer to the local string, so they must be removed before it dies. The internal
  // buffer then shows "copied" again, because "to window" went to the backend alone.
  GUIUtility::SetClipboardBackend({}, {});
  EXPECT_EQ(GUIUtility::systemCopyBuffer(), "copied");
}

}  // namespace
