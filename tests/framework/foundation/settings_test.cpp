// ScriptableSettings: a missing asset gives one blank instance with one warning; Service holds one object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "framework/foundation/runtime/scriptable_settings.h"
#include "framework/foundation/runtime/service.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/log/log_capture.h"

namespace {

// No asset file is written under this type's name, so Instance falls back to a blank object
// holding the initial values below.
class MissingTestSettings : public Zelvane::ScriptableSettings<MissingTestSettings> {
public:
  int retries = 3;
  std::string label = "default";
};

// Binds each name in the asset file to a member. The names are plain text, so renaming a member
// does not change the file format.
ZELVANE_SETTINGS_ASSET(MissingTestSettings) {
  fields.Add("retries", &MissingTestSettings::retries).Add("label", &MissingTestSettings::label);
}

TEST(ScriptableSettingsTest, MissingAssetGivesBlankInstanceAndWarnsOnce) {
  Engine::Debug::SetQuiet(true);
  // Start from no cached asset, whatever an earlier test left behind.
  Engine::Object::DestroyImmediate(MissingTestSettings::Instance());
  // Starts only after the clean-up above, because that Instance call may itself make a blank
  // object and log the warning counted here.
  Engine::LogCapture log;
  MissingTestSettings* first = MissingTestSettings::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->retries, 3);
  EXPECT_EQ(first->label, "default");
  EXPECT_EQ(MissingTestSettings::Instance(), first);
  // The T is literal text in the message, not the type's name. Two Instance calls gave one
  // warning, since the second found the blank object.
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "T not found! Please create instance to setup and build again!"), 1u);
  // A destroyed asset counts as missing: the next use makes a new one (and warns again).
  Engine::Object::DestroyImmediate(first);
  MissingTestSettings* second = MissingTestSettings::Instance();
  // Checks for life rather than for a different address, since a new object may be placed where
  // the destroyed one was.
  EXPECT_TRUE(Engine::Object::IsAlive(second));
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "T not found!"), 2u);
}

// Separate from the type above, so the file written for this one cannot turn up as the asset of
// the missing-asset test.
class FileTestSettings : public Zelvane::ScriptableSettings<FileTestSettings> {
public:
  int retries = 3;
  std::string label = "default";
};

ZELVANE_SETTINGS_ASSET(FileTestSettings) {
  fields.Add("retries", &FileTestSettings::retries).Add("label", &FileTestSettings::label);
}

// The asset named after the type, read from a resources folder on disk; a file that holds another type is no
// asset of this type.
TEST(ScriptableSettingsTest, AssetIsLoadedFromItsFileByTheTypeName) {
  Engine::Debug::SetQuiet(true);
  // The expected values belong to the object Instance returns; warned marks the case where that
  // object is a blank one rather than the loaded asset.
  struct Case {
    const char* name;
    const char* content;
    int retries;
    const char* label;
    bool warned;
  };
  const Case cases[] = {
      {"the type's own file", R"({"type": "FileTestSettings", "fields": {"retries": 9, "label": "from file"}})", 9,
       "from file", false},
      {"fields left out keep their defaults", R"({"type": "FileTestSettings", "fields": {"label": "only"}})", 3, "only",
       false},
      {"a file of another type", R"({"type": "MissingTestSettings", "fields": {"retries": 5}})", 3, "default", true},
  };
  // The asset root is shared by the whole process, so the old one is kept and put back at the end
  // for the tests that follow.
  const std::filesystem::path previous = Engine::AssetPaths::Root();
  // The process id keeps test processes running side by side out of each other's folder.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("settings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Resources");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream replaces the last case's content and closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(root / "Resources" / "FileTestSettings.json") << c.content;
    Engine::AssetPaths::SetRoot(root);
    Engine::Resources::ClearCache();
    Engine::Object::DestroyImmediate(FileTestSettings::Instance());  // forget what the last case loaded
    // Cleared a second time because the Instance call above may have cached this file's asset,
    // which is now destroyed; the measured call has to read the file afresh.
    Engine::Resources::ClearCache();

    Engine::LogCapture log;
    FileTestSettings* settings = FileTestSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->retries, c.retries);
    EXPECT_EQ(settings->label, c.label);
    EXPECT_EQ(FileTestSettings::Instance(), settings);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "T not found!"), c.warned ? 1u : 0u);
    // LoadSettings gives null where Instance would make a blank object, so a file of another type
    // shows up here directly.
    EXPECT_EQ(FileTestSettings::LoadSettings() != nullptr, !c.warned);
  }
  Engine::AssetPaths::SetRoot(previous);
  Engine::Resources::ClearCache();
  std::filesystem::remove_all(root);
}

// Counts constructions across all instances, which tells a newly made object from one handed out
// again.
struct Counter {
  static inline int made = 0;
  Counter() { ++made; }
};

TEST(ServiceTest, GetCreatesOnlyOnRequestAndSetReplaces) {
  // Empties the service before the count is reset, so an object left by another test affects
  // neither.
  Zelvane::Service<Counter>::Set(nullptr);
  Counter::made = 0;
  EXPECT_EQ(Zelvane::Service<Counter>::Get(), nullptr);
  EXPECT_EQ(Zelvane::Service<Counter>::Get(), nullptr);
  Counter* made = Zelvane::Service<Counter>::Get(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Zelvane::Service<Counter>::Get(true), made);
  EXPECT_EQ(Counter::made, 1);
  // Set returns the new value, not the one it replaced: the service held an object until now, and
  // the result is null.
  EXPECT_EQ(Zelvane::Service<Counter>::Set(nullptr), nullptr);
  EXPECT_EQ(Zelvane::Service<Counter>::Get(), nullptr);
  EXPECT_NE(Zelvane::Service<Counter>::Get(true), nullptr);
  // Clearing the service made the next Get(true) build a second object; the plain Get calls never
  // added to the count.
  EXPECT_EQ(Counter::made, 2);
}

}  // namespace
