// The country table: every code at its own index, and the strict lookup by code text.
#include <gtest/gtest.h>

#include "game/leaderboard/ranking/country_code.h"
#include "game/leaderboard/ranking/ranking_registration.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/engine/headless_driver.h"
#include "platform/render/render_registration.h"

namespace {

TEST(CountryCodeTest, TableAndLookup) {
  Engine::HeadlessDriver driver;
  RegisterLeaderboardRankingComponents();
  Engine::AssetPaths::SetRoot(ZELVANE_SOURCE_DIR "/assets");
  CountryCode* table = Engine::Resources::Load<CountryCode>("Popups/CountryCode");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->countryCodeDatas.size(), static_cast<std::size_t>(kCountryCodeCount));
  for (int i = 0; i < kCountryCodeCount; ++i) {
    const CountryCodeData& entry = table->countryCodeDatas[static_cast<std::size_t>(i)];
    EXPECT_EQ(static_cast<int>(entry.code), i);
    EXPECT_NE(entry.icon, nullptr) << ToString(entry.code);
  }
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only two upper-case letters of a known code name a country; anything else (other players' records
  // included) falls back to the first entry instead of indexing somewhere.
  const Case cases[] = {{"VN", "VN"}, {"US", "US"}, {"XK", "XK"}, {"ZW", "ZW"}, {"", "AD"},  {"ZZ", "AD"},
                        {"vn", "AD"}, {"999", "AD"}, {"1", "AD"}, {"VN,US", "AD"}, {"VA", "AD"}, {" VN", "AD"}};
  for (const Case& c : cases) {
    const CountryCodeData* entry = table->Get(c.text);
    ASSERT_NE(entry, nullptr) << c.text;
    EXPECT_EQ(ToString(entry->code), c.expected) << "'" << c.text << "'";
  }
  EXPECT_EQ(table->Get("VN")->name, "Vietnam");
}

}  // namespace
