// The ranking popup over a seeded board: paging through every rank, the fetch limits, colours and errors.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/leaderboard/messages/popup_notification.h"
#include "game/leaderboard/ranking/leaderboard_element.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "platform/system/clock.h"
#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace {

// Opens the ranking popup through the button over a seeded board and checks its paging, row looks,
// refetch delay and error handling. SeedBoard must run before Open, since the click logs in as the
// chosen player and starts the first fetch. After each press the tests step enough frames for the
// answers to arrive, then compare the visible rows with the requests in the call log. Tests of the
// delay also hold the clock with nested scopes, because fetch times are stamped from it and kept
// in PlayerPrefs.
class PopupLeaderboardTest : public LeaderboardFixture {
protected:
  // `count` players on both boards, best first; the player of this device is the one at `self`.
  void SeedBoard(int count, int self) {
    for (int i = 0; i < count; ++i) {
      Sdk::SeededPlayer player;
      player.CustomId = "p" + std::to_string(i);
      player.DisplayName = "P" + std::to_string(i);
      player.CountryCode = "VN";
      // Scores fall by one per player, so player i has rank i + 1 on both boards: P0 has 10000 and
      // is first, P129 has 9871 and is 130th.
      player.Statistics = {{"RANK_LEVEL", 10000 - i}, {"RANK_LEVEL_VN", 10000 - i}};
      // Leaves players 3, 10, 17 and so on without a record, so that a page can mix rows with and
      // without one.
      if (i % 7 != 3) {  // some players never stored a record
        player.UserData["__internal_config"] = {R"({"countryCode":"VN"})", Sdk::UserDataPermission::Public};
      }
      Sdk::PlayFabTesting::SeedPlayer(player);
    }
    // `self` is a zero-based index, so the player's own rank is one higher.
    AuthService::SetCustomId("p" + std::to_string(self));
    // Without this flag the button would open the name popup instead of the ranking.
    AuthService::SetIsCompleteSetupName(true);
  }
  PopupLeaderboard* Open() {
    BuildScene();
    Step();
    ClickLeaderboard();
    Step(40);
    EXPECT_TRUE(IsOpen<PopupLeaderboard>());
    return Get<PopupLeaderboard>();
  }
  // The rank texts of the rows shown.
  static std::vector<int> Ranks(PopupLeaderboard* popup) {
    std::vector<int> ranks;
    for (const auto& slot : popup->rankSlots) {
      // Unused slots are hidden rather than removed and may hold old text, so only active ones
      // count; a short last page gives fewer than six ranks.
      if (slot->gameObject()->activeSelf()) ranks.push_back(std::stoi(slot->txtRank->text()));
    }
    return ranks;
  }
  static bool Shown(const Engine::UI::Text* label) { return label->gameObject()->activeSelf(); }
  template <class B>
  static bool Shown(const Engine::Ref<B>& button) {
    return button->gameObject()->activeSelf();
  }
  void Next(PopupLeaderboard* popup) {
    popup->btnNextPage->onClick().Invoke();
    Step(40);
  }
};

// With six rows a page and fetches of 100, paging forward shows every rank once and in order, then the end.
TEST_F(PopupLeaderboardTest, PagingShowsEveryRankThenTheEnd) {
  SeedBoard(130, 5);
  PopupLeaderboard* popup = Open();
  EXPECT_EQ(popup->txtRank->text(), "World Rank: 6");
  EXPECT_EQ(popup->txtCurrentPage->text(), "PAGE 1");
  EXPECT_FALSE(Shown(popup->btnBackPage));
  std::vector<int> seen;
  // At six rows a page, 130 players fill 21 pages and leave four rows for a 22nd. The limit of 40
  // is never reached in a good run and only stops a popup that never shows its end.
  for (int page = 0; page < 40 && !Shown(popup->txtWarning.Get()); ++page) {
    const std::vector<int> ranks = Ranks(popup);
    seen.insert(seen.end(), ranks.begin(), ranks.end());
    ASSERT_TRUE(Shown(popup->btnNextPage)) << "page " << page + 1;
    Next(popup);
  }
  std::vector<int> expected;
  for (int rank = 1; rank <= 130; ++rank) expected.push_back(rank);
  // Comparing the whole sequence catches a skipped rank, a repeated one and a wrong order, above
  // all where a page spans two fetches.
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(popup->txtWarning->text(), "Nothing to show\nYou have reached the end of the rankings");
  EXPECT_FALSE(Shown(popup->btnNextPage));
  EXPECT_TRUE(Shown(popup->btnBackPage));
  std::vector<int> starts;
  for (const std::string& request : Requests("GetLeaderboard")) {
    starts.push_back(nlohmann::json::parse(request)["StartPosition"].get<int>());
  }
  // The first fetch brings positions 0 to 99 and the second the remaining 30, from 100 to 129. A
  // short answer does not end the paging; the empty one from 130 does.
  EXPECT_EQ(starts, (std::vector<int>{0, 100, 130}));
  // Every ranked player's record is read once per run, however often its page is shown.
  popup->btnBackPage->onClick().Invoke();
  Step(40);
  std::set<std::string> readFor;
  const std::vector<std::string> reads = Requests("GetUserData");
  for (const std::string& request : reads) readFor.insert(nlohmann::json::parse(request)["PlayFabId"].get<std::string>());
  // The set drops repeated ids, so equal sizes mean that no player's record was requested twice,
  // even after going back a page.
  EXPECT_EQ(readFor.size(), reads.size());
}

TEST_F(PopupLeaderboardTest, RowsAreColouredFlaggedAndMarked) {
  // The device's player is also first on the board, which makes the own-player colour and the rank
  // 1 colour compete for the same row.
  SeedBoard(10, 0);
  PopupLeaderboard* popup = Open();
  ASSERT_EQ(Ranks(popup), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  LeaderboardElement* first = popup->rankSlots[0].Get();
  EXPECT_TRUE(first->you->activeSelf());
  EXPECT_EQ(first->imgForcegound->color(), popup->colorRankYou.colorBackground);  // the player wins over rank 1
  EXPECT_TRUE(first->decor->activeSelf());
  EXPECT_FALSE(first->imgCircleRank->activeSelf());
  LeaderboardElement* second = popup->rankSlots[1].Get();
  EXPECT_FALSE(second->you->activeSelf());
  EXPECT_EQ(second->imgForcegound->color(), popup->colorRank2.colorBackground);
  LeaderboardElement* fifth = popup->rankSlots[4].Get();
  EXPECT_EQ(fifth->imgForcegound->color(), popup->colorOutRank.colorBackground);
  EXPECT_FALSE(fifth->decor->activeSelf());
  EXPECT_EQ(fifth->txtUserName->text(), "P4");
  EXPECT_EQ(fifth->imgCountry->sprite(), popup->countryCode->Get("VN")->icon);
  // Player 3 has no record: the row is shown without a flag.
  EXPECT_TRUE(popup->rankSlots[3]->gameObject()->activeSelf());
  // Player 3 was still seeded with CountryCode VN, so the missing flag shows that rows take the
  // country from the stored record.
  EXPECT_FALSE(popup->rankSlots[3]->imgCountry->gameObject()->activeSelf());
}

TEST_F(PopupLeaderboardTest, ColorDivision) {
  BuildScene();
  PopupLeaderboard* popup = Get<PopupLeaderboard>();
  // Set by hand because no login runs here; ColorDivision compares the id it is given with this
  // one.
  LoginResultModel::playerId = "me";
  // Addresses are compared, not colours, so two entries that happen to look alike cannot be
  // confused. This relies on ColorDivision returning a reference to the popup's own field.
  EXPECT_EQ(&popup->ColorDivision(1, "me"), &popup->colorRankYou);
  EXPECT_EQ(&popup->ColorDivision(1, "x"), &popup->colorRank1);
  EXPECT_EQ(&popup->ColorDivision(2, "x"), &popup->colorRank2);
  EXPECT_EQ(&popup->ColorDivision(3, "x"), &popup->colorRank3);
  EXPECT_EQ(&popup->ColorDivision(4, "x"), &popup->colorOutRank);
  EXPECT_EQ(&popup->ColorDivision(40, "me"), &popup->colorRankYou);
}

TEST_F(PopupLeaderboardTest, TabsRefetchOnlyAfterTheDelay) {
  // The clock must be held before Open, because the first fetch is stamped with it.
  System::ManualClockScope start(System::DateTime(2024, 3, 1, 10, 0, 0, System::DateTimeKind::Utc));
  SeedBoard(8, 2);
  PopupLeaderboard* popup = Open();
  EXPECT_EQ(Engine::PlayerPrefs::GetString("last_time_fetch_rank_world"), "03/01/2024 10:00:00");
  popup->btnCountry->onClick().Invoke();
  Step(40);
  EXPECT_EQ(popup->txtRank->text(), "Country Rank: 3");
  // One request per tab so far: index 0 is the world board and index 1 the country board.
  ASSERT_EQ(Requests("GetLeaderboard").size(), 2U);
  EXPECT_EQ(nlohmann::json::parse(Requests("GetLeaderboard")[1])["StatisticName"], "RANK_LEVEL_VN");

  Sdk::PlayFabTesting::ClearCallLog();
  {
    // This is 179 seconds after the stamp, one second short of the delay, so the tab must show the
    // rows it already has.
    System::ManualClockScope soon(System::DateTime(2024, 3, 1, 10, 2, 59, System::DateTimeKind::Utc));
    popup->btnWorld->onClick().Invoke();
    Step(40);
    EXPECT_EQ(Calls("GetLeaderboard"), 0);
    EXPECT_EQ(popup->txtRank->text(), "World Rank: 3");
    EXPECT_EQ(Ranks(popup), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }
  // Exactly 180 seconds after the country tab's fetch. The limit is inclusive, so this press
  // fetches again.
  System::ManualClockScope later(System::DateTime(2024, 3, 1, 10, 3, 0, System::DateTimeKind::Utc));
  popup->btnCountry->onClick().Invoke();
  Step(40);
  EXPECT_EQ(Calls("GetLeaderboard"), 1);
}

// A failed fetch is reported and counts as a fetch: the tab is asked for again only after the delay.
TEST_F(PopupLeaderboardTest, FetchErrorIsShownAndCountsAsAFetch) {
  System::ManualClockScope start(System::DateTime(2024, 3, 1, 10, 0, 0, System::DateTimeKind::Utc));
  SeedBoard(8, 2);
  // The world tab is the one shown on opening, so it is its fetch that takes the failure.
  Sdk::PlayFabTesting::FailNext("GetLeaderboard", Sdk::PlayFabErrorCode::ServiceUnavailable);
  PopupLeaderboard* popup = Open();
  ASSERT_TRUE(IsOpen<PopupNotification>());
  EXPECT_EQ(Get<PopupNotification>()->txtMessage->text(),
            "Retrieve world ranking information failed!\nError code: ServiceUnavailable");
  EXPECT_FALSE(popup->block->activeSelf());
  EXPECT_FALSE(popup->content->activeSelf());

  popup->btnCountry->onClick().Invoke();
  Step(40);
  // Cleared after the country tab has made its own fetch, so the zero below speaks for the world
  // tab alone.
  Sdk::PlayFabTesting::ClearCallLog();
  popup->btnWorld->onClick().Invoke();
  Step(40);
  EXPECT_EQ(Calls("GetLeaderboard"), 0) << "within the delay the failed fetch stands";
  EXPECT_FALSE(popup->content->activeSelf());
  EXPECT_EQ(popup->txtWarning->text(), PopupLeaderboard::kEndOfRankings);

  System::ManualClockScope later(System::DateTime(2024, 3, 1, 10, 3, 0, System::DateTimeKind::Utc));
  popup->btnCountry->onClick().Invoke();
  Step(40);
  popup->btnWorld->onClick().Invoke();
  Step(40);
  // Both stamps are now 180 seconds old, so each tab fetches once, and the world tab recovers from
  // its failure.
  EXPECT_EQ(Calls("GetLeaderboard"), 2);
  EXPECT_EQ(Ranks(popup), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(Shown(popup->txtWarning.Get()));
}

// Back on the first page has nothing to go back to; it changes nothing and stays usable, so it works again once
// the player is on a later page.
TEST_F(PopupLeaderboardTest, BackOnTheFirstPageChangesNothingAndStaysUsable) {
  SeedBoard(20, 0);
  PopupLeaderboard* popup = Open();
  Next(popup);
  ASSERT_EQ(popup->txtCurrentPage->text(), "PAGE 2");
  ASSERT_TRUE(Shown(popup->btnBackPage));
  popup->btnBackPage->onClick().Invoke();
  Step(40);
  EXPECT_EQ(popup->txtCurrentPage->text(), "PAGE 1");
  EXPECT_FALSE(Shown(popup->btnBackPage));

  // The button is hidden on page 1, but invoking its event directly still reaches the handler,
  // which must cope with having no earlier page.
  popup->btnBackPage->onClick().Invoke();  // as a stale press would
  Step(40);
  EXPECT_EQ(popup->txtCurrentPage->text(), "PAGE 1");
  EXPECT_EQ(Ranks(popup), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(popup->btnBackPage->interactable());
  Next(popup);
  popup->btnBackPage->onClick().Invoke();
  Step(40);
  EXPECT_EQ(popup->txtCurrentPage->text(), "PAGE 1");
}

TEST_F(PopupLeaderboardTest, FailedPageFetchKeepsThePageShown) {
  SeedBoard(100, 2);
  PopupLeaderboard* popup = Open();
  // Fifteen presses lead to page 16, positions 90 to 95, all served by the first fetch of 100.
  for (int page = 1; page < 16; ++page) Next(popup);
  ASSERT_EQ(popup->txtCurrentPage->text(), "PAGE 16");
  // Scripted only now, so that it hits the second fetch and not the one made on opening.
  Sdk::PlayFabTesting::FailNext("GetLeaderboard", Sdk::PlayFabErrorCode::ServiceUnavailable);
  Next(popup);  // page 17 holds 96..99 only: the rest is fetched first, and that fails
  EXPECT_FALSE(Shown(popup->txtWarning.Get()));
  // The next button must stay usable after the failure, or the player could not try the page
  // again.
  EXPECT_TRUE(popup->btnNextPage->interactable());
  EXPECT_FALSE(popup->block->activeSelf());
  EXPECT_FALSE(Ranks(popup).empty());
}

TEST_F(PopupLeaderboardTest, StampReadsBackAndADamagedOneAllowsAFetch) {
  PopupLeaderboard::Data data("world");
  data.firstTime = false;
  System::ManualClockScope now(System::DateTime(2024, 12, 31, 23, 59, 58, System::DateTimeKind::Utc));
  data.SetLastTimeRefreshLeaderboard(System::DateTime::UtcNow());
  EXPECT_EQ(Engine::PlayerPrefs::GetString("last_time_fetch_rank_world"), "12/31/2024 23:59:58");
  // The stored text keeps whole seconds only. The held clock has no fraction, so the time reads
  // back exactly equal.
  EXPECT_EQ(data.LastTimeRefreshLeaderboard(), System::DateTime::UtcNow());
  EXPECT_FALSE(data.IsCanRefresh(180));
  Engine::PlayerPrefs::SetString("last_time_fetch_rank_world", "garbage");
  // A stamp that cannot be parsed counts as expired, so a damaged preference cannot keep the board
  // from being fetched.
  EXPECT_TRUE(data.IsCanRefresh(180));
  Engine::PlayerPrefs::DeleteKey("last_time_fetch_rank_world");
  EXPECT_FALSE(data.IsCanRefresh(180));  // nothing stored reads as now
}

}  // namespace
