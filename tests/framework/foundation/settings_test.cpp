// ScriptableSettings: a missing asset gives one blank instance with one warning; Service holds one object.
#include <gtest/gtest.h>

#include "framework/foundation/runtime/scriptable_settings.h"
#include "framework/foundation/runtime/service.h"
#include "platform/assets/resources.h"
#include "platform/log/log_capture.h"

namespace {

class MissingTestSettings : public Zelvane::ScriptableSettings<MissingTestSettings> {
public:
  int retries = 3;
  std::string label = "default";
};

ZELVANE_SETTINGS_ASSET(MissingTestSettings) {
  fields.Add("retries", &MissingTestSettings::retries).Add("label", &MissingTestSettings::label);
}

TEST(ScriptableSettingsTest, MissingAssetGivesBlankInstanceAndWarnsOnce) {
  Engine::Debug::SetQuiet(true);
  // Start from no cached asset, whatever an earlier test left behind.
  Engine::Object::DestroyImmediate(MissingTestSettings::Instance());
  Engine::LogCapture log;
  MissingTestSettings* first = MissingTestSettings::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->retries, 3);
  EXPECT_EQ(first->label, "default");
  EXPECT_EQ(MissingTestSettings::Instance(), first);
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "T not found! Please create instance to setup and build again!"), 1u);
  // A destroyed asset counts as missing: the next use makes a new one (and warns again).
  Engine::Object::DestroyImmediate(first);
  MissingTestSettings* second = MissingTestSettings::Instance();
  EXPECT_TRUE(Engine::Object::IsAlive(second));
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "T not found!"), 2u);
}

struct Counter {
  static inline int made = 0;
  Counter() { ++made; }
};

TEST(ServiceTest, GetCreatesOnlyOnRequestAndSetReplaces) {
  Zelvane::Service<Counter>::Set(nullptr);
  Counter::made = 0;
  EXPECT_EQ(Zelvane::Service<Counter>::Get(), nullptr);
  EXPECT_EQ(Zelvane::Service<Counter>::Get(), nullptr);
  Counter* made = Zelvane::Service<Counter>::Get(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Zelvane::Service<Counter>::Get(true), made);
  EXPECT_EQ(Counter::made, 1);
  EXPECT_EQ(Zelvane::Service<Counter>::Set(nullptr), nullptr);
  EXPECT_EQ(Zelvane::Service<Counter>::Get(), nullptr);
  EXPECT_NE(Zelvane::Service<Counter>::Get(true), nullptr);
  EXPECT_EQ(Counter::made, 2);
}

}  // namespace
