// Backend settings asset, the public player record and its JSON form, and the logged-in player's record.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "platform/sdk/backend/playfab_json.h"

namespace {

using namespace Zelvane::GameService;
using BackendTesting::BackendFixture;

// Loads the settings asset, builds the public player record and reads that record back from JSON.
// Settings come from a resource file written by the test, or from blank defaults plus a warning
// when there is none. The loaded object and the record are both shared and reused, so a change
// made through one call shows up in the next. The fixture's log capture shows how often a warning
// was given.
class ServiceSettingsTest : public BackendFixture {};

// Asks for user data but lists just "coins", so the record key has to be added on loading.
constexpr const char* kSettingsWithKeys = R"({"type": "ServiceSettings", "fields": {
  "titleId": "abc", "useCustomIdAsDefault": false,
  "infoRequestParams": {"GetUserData": true, "UserDataKeys": ["coins"]}}})";

TEST_F(ServiceSettingsTest, MissingAssetGivesBlankSettingsAndWarns) {
  ServiceSettings* settings = ServiceSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                           "ServiceSettings not found! Please go to menu Tools > Zelvane > Playfab to setup and build again!"));
  // The blank settings still allow a login: by custom id and without extra info parameters.
  EXPECT_TRUE(ServiceSettings::UseCustomIdAsDefault());
  EXPECT_FALSE(ServiceSettings::InfoRequestParams());
  EXPECT_EQ(ServiceSettings::delayFetchRank, 180);
  EXPECT_EQ(ServiceSettings::Instance(), settings) << "cached";
  // Several accessors have run by now, yet caching keeps it to one warning.
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "ServiceSettings not found"), 1u);
}

TEST_F(ServiceSettingsTest, LoadedAssetAddsTheRecordKeyOnce) {
  WriteResource("GameServiceSettings", kSettingsWithKeys);
  EXPECT_EQ(ServiceSettings::TitleId(), "abc");
  EXPECT_FALSE(ServiceSettings::UseCustomIdAsDefault());
  // The added key goes behind those from the file, whose order is kept.
  std::vector<std::string> expected{"coins", "__internal_config"};
  EXPECT_EQ(ServiceSettings::InfoRequestParams()->UserDataKeys, expected);

  // Loaded again from the file, and enabled again on the same object: still one entry.
  Engine::Resources::ClearCache();
  EXPECT_EQ(ServiceSettings::InfoRequestParams()->UserDataKeys, expected);
  ServiceSettings::Instance()->OnEnable();
  EXPECT_EQ(ServiceSettings::InfoRequestParams()->UserDataKeys, expected);
}

TEST_F(ServiceSettingsTest, SharedSettingsFallBackToBlankWithWarning) {
  Sdk::PlayFabSharedSettings* shared = ServiceSettings::SharedSettings();
  ASSERT_NE(shared, nullptr);
  EXPECT_TRUE(shared->TitleId.empty());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "PlayFabSharedSettings not found!"));
}

TEST_F(ServiceSettingsTest, GetReusesOneRecordWithNullFieldsWithoutProviders) {
  InternalConfig& first = ServiceSettings::Get("VN");
  // Fields without a provider are written as null and not left out, and the members keep a fixed
  // order.
  EXPECT_EQ(Sdk::PlayFabJson::SerializeObject(first),
            R"({"countryCode":"VN","field1":null,"field2":null,"field3":null,"field4":null,"field5":null})");
  InternalConfig& second = ServiceSettings::Get("FR");
  EXPECT_EQ(&first, &second);
  // Changed through the second call: a reference from an earlier Get shows the latest country, so
  // copy the record if it must stay as it was.
  EXPECT_EQ(first.countryCode, std::optional<std::string>("FR"));
  EXPECT_EQ(ServiceSettings::GetInternalConfig(), &first);

  // An empty first provider leaves field1 alone, which is why it is still null at the end.
  ServiceSettings::Register({}, [] { return std::string("two"); });
  ServiceSettings::Register();  // empty providers leave the stored ones
  EXPECT_EQ(ServiceSettings::Get("VN").field2, std::optional<std::string>("two"));
  EXPECT_EQ(ServiceSettings::Get("VN").field1, std::nullopt);
}

TEST_F(ServiceSettingsTest, RepositoryAssetsLoad) {
  Engine::AssetPaths::SetRoot(std::filesystem::path(ZELVANE_SOURCE_DIR) / "assets");
  // Drops settings cached from the fixture's empty asset folder, so the next access loads from the
  // new root.
  Engine::Resources::ClearCache();
  ASSERT_FALSE(ServiceSettings::TitleId().empty());
  ASSERT_TRUE(ServiceSettings::InfoRequestParams());
  EXPECT_TRUE(ServiceSettings::InfoRequestParams()->GetPlayerProfile);
  EXPECT_EQ(Sdk::PlayFabSettings::TitleId(), "T1") << "set by the fixture";
  Sdk::PlayFabTesting::Reset();
  // Without an explicit title id, the one from the shared settings asset applies.
  EXPECT_EQ(Sdk::PlayFabSettings::TitleId(), ServiceSettings::SharedSettings()->TitleId);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST(InternalConfigJson, ReadsOnlyTextOrNullMembers) {
  struct Case {
    const char* text;
    // Empty means the text must be refused as a whole.
    std::optional<InternalConfig> expected;
  };
  // Null and a missing member differ: null clears the field, while a missing one keeps the default
  // text. A number for a country, an array, a bare string, a cut-off object and empty text are all
  // refused.
  const Case cases[] = {
      {R"({"countryCode":"VN","field1":null,"field2":"b","field3":null,"field4":null,"field5":null})",
       InternalConfig("VN", std::nullopt, "b", std::nullopt, std::nullopt, std::nullopt)},
      {R"({"countryCode":"DE"})", InternalConfig("DE", "", "", "", "", "")},  // missing members keep defaults
      {R"({})", InternalConfig()},
      {R"({"countryCode":300})", std::nullopt},
      {R"(["VN"])", std::nullopt},
      {R"("VN")", std::nullopt},
      {R"({"countryCode":"VN")", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sdk::PlayFabJson::DeserializeObject<InternalConfig>(c.text), c.expected) << c.text;
  }
}

TEST(LoginResultModelTest, StartValuesAndSetup) {
  LoginResultModel::Init("P1", std::string("Ann"), "VN", true);
  EXPECT_EQ(LoginResultModel::playerDisplayName, std::optional<std::string>("Ann"));
  EXPECT_TRUE(LoginResultModel::facebookAuth);
  // Clears the static login data that Init filled in.
  LoginResultModel::Setup();
  EXPECT_EQ(LoginResultModel::playerId, "");
  // The values are static and outlive the test, so it ends by setting a known state.
  LoginResultModel::Init("", std::nullopt, "US", false);
}

}  // namespace
