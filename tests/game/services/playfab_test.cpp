// The game's direct backend calls over the backend stand-in: login with the stored id, name, score, profile and
// board, and an error passed to the caller's callback.
#include <optional>
#include <string>

#include "game/data/data.h"
#include "game/services/analytics/playfab.h"
#include "platform/sdk/backend/playfab_testing.h"
#include "services_fixture.h"

namespace {

class PlayfabTest : public ServicesTest {
protected:
  PlayfabTest() { Sdk::PlayFabTesting::Reset(); }
  ~PlayfabTest() override { Sdk::PlayFabTesting::Reset(); }

  // Steps until the backend has answered everything asked so far.
  void Answer() {
    for (int i = 0; i < 20 && Sdk::PlayFabTesting::PendingCount() > 0; ++i) Step();
  }
};

TEST_F(PlayfabTest, CallsReachTheBackendWithTheStoredLoginIdAndPassTheAnswersOn) {
  Sdk::PlayFabSettings::SetTitleId("");
  Data::SetPlayfabLoginId(std::string("custom-7"));
  std::optional<Sdk::LoginResult> login;
  Playfab::Login([&](const Sdk::LoginResult& result) { login = result; },
                 [](const Sdk::PlayFabError& error) { ADD_FAILURE() << error.ErrorMessage; });
  Answer();
  ASSERT_TRUE(login.has_value());
  EXPECT_TRUE(login->NewlyCreated);
  EXPECT_EQ(Sdk::PlayFabSettings::TitleId(), Playfab::TitleId) << "an empty title id is filled in";
  ASSERT_TRUE(Sdk::PlayFabTesting::PlayerIdOfCustomId("custom-7").has_value());

  Playfab::UpdateDisplayName("Zed", {}, [](const Sdk::PlayFabError& error) { ADD_FAILURE() << error.ErrorMessage; });
  Playfab::UpdateScore("RANK_LEVEL", 7, {}, [](const Sdk::PlayFabError& error) { ADD_FAILURE() << error.ErrorMessage; });
  std::optional<Sdk::GetPlayerProfileResult> profile;
  Playfab::GetPlayerProfile([&](const Sdk::GetPlayerProfileResult& result) { profile = result; }, {});
  std::optional<Sdk::GetLeaderboardResult> board;
  Playfab::GetLeaderboard("RANK_LEVEL", 0, [&](const Sdk::GetLeaderboardResult& result) { board = result; }, {});
  Answer();
  ASSERT_TRUE(profile.has_value() && profile->PlayerProfile.has_value());
  EXPECT_EQ(profile->PlayerProfile->DisplayName, std::optional<std::string>("Zed"));
  ASSERT_TRUE(board.has_value());
  ASSERT_EQ(board->Leaderboard.size(), 1u);
  EXPECT_EQ(board->Leaderboard[0].DisplayName, std::optional<std::string>("Zed"));
  EXPECT_EQ(board->Leaderboard[0].StatValue, 7);

  // The same stored id logs in to the same account; a refused call reaches the error callback.
  login.reset();
  Playfab::Login([&](const Sdk::LoginResult& result) { login = result; }, {});
  std::optional<Sdk::PlayFabErrorCode> refused;
  Playfab::GetLeaderboard("", 0, {}, [&](const Sdk::PlayFabError& error) { refused = error.Error; });
  Answer();
  ASSERT_TRUE(login.has_value());
  EXPECT_FALSE(login->NewlyCreated);
  EXPECT_EQ(refused, Sdk::PlayFabErrorCode::InvalidParams);
}

}  // namespace
