// Settings assets: loading by name into a cached instance, blank instances at their defaults, liveness.
#include "asset_fixture.h"

namespace AssetTests {
namespace {

class SettingsAssetTest : public AssetTest {};

// The second range in the file leaves out max, so it keeps the 1.0 declared in Limits. The
// repeated load has to return the same pointer without running OnEnable again.
TEST_F(SettingsAssetTest, LoadReadsFieldsOnceAndCaches) {
  Tuning* tuning = Engine::Resources::Load<Tuning>("Tuning");
  ASSERT_NE(tuning, nullptr);
  EXPECT_FLOAT_EQ(tuning->gravity, 12.5f);
  EXPECT_EQ(tuning->title, "tuned");
  EXPECT_EQ(tuning->mode, Mode::Fast);
  ASSERT_EQ(tuning->ranges.size(), 2u);
  EXPECT_FLOAT_EQ(tuning->ranges[1].min, 3.0f);
  EXPECT_FLOAT_EQ(tuning->ranges[1].max, 1.0f);  // declared default
  EXPECT_EQ(tuning->name(), "Tuning");
  EXPECT_EQ(tuning->enableCount, 1);
  EXPECT_EQ(Engine::Resources::Load<Tuning>("Tuning"), tuning);
  EXPECT_EQ(tuning->enableCount, 1);
}

TEST_F(SettingsAssetTest, MissingOrOtherTypeGivesNull) {
  EXPECT_EQ(Engine::Resources::Load<Tuning>("NoSuchAsset"), nullptr);
  // The name exists but belongs to another kind of asset. The result is null as for a missing one,
  // and the logged error names the file.
  EXPECT_EQ(Engine::Resources::Load<Tuning>("Hazards/Saw"), nullptr);  // a template, not a settings asset
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Saw.json"));
}

// Blank instances are not cached: two calls give two objects. OnEnable runs for them as well, and
// an unknown type name gives null.
TEST_F(SettingsAssetTest, CreateInstanceHasDeclaredDefaults) {
  Tuning* blank = Engine::ScriptableObject::CreateInstance<Tuning>();
  ASSERT_NE(blank, nullptr);
  EXPECT_FLOAT_EQ(blank->gravity, 9.81f);
  EXPECT_EQ(blank->title, "default");
  EXPECT_EQ(blank->enableCount, 1);
  EXPECT_NE(blank, Engine::ScriptableObject::CreateInstance<Tuning>());
  EXPECT_EQ(Engine::ScriptableObject::CreateInstance("NotAType"), nullptr);
}

TEST_F(SettingsAssetTest, UnloadedAssetReadsAsGoneAndReloadsFresh) {
  Tuning* tuning = Engine::Resources::Load<Tuning>("Tuning");
  Engine::Ref<Tuning> handle(tuning);
  // Changes the cached object in memory only, so reading "tuned" after the reload proves that the
  // file was read again. The handle must turn false on unloading, although nobody cleared it.
  tuning->title = "changed";
  Engine::Resources::UnloadAsset(tuning);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(Engine::Object::IsAlive(tuning));
  Tuning* again = Engine::Resources::Load<Tuning>("Tuning");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, tuning);
  EXPECT_EQ(again->title, "tuned");
}

}  // namespace
}  // namespace AssetTests
