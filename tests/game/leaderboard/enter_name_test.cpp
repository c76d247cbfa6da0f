// The name and country popup as the leaderboard button opens it for a player without a name yet.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/leaderboard/ranking/country_view.h"
#include "game/leaderboard/ranking/popup_enter_name.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "support/param_names.h"
#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace {

// Drives the name and country popup from a fresh login to the stored name and record. Open logs in
// with a device id that has no seeded account, which brings up the popup, and clears the call log
// so that later counts cover the popup alone. The tests then type, press OK and read the requests
// sent, the warning and the setup flag. OK sends the display name first and the country record
// second, and only when both succeed is the setup complete and the ranking opened.
class EnterNameTest : public LeaderboardFixture {
protected:
  PopupEnterName* Open(std::optional<std::string> location = std::string("VN")) {
    BuildScene();
    AuthService::SetCustomId("device-2");
    Sdk::PlayFabTesting::SetLoginCountry(location);
    Step();
    ClickLeaderboard();
    Sdk::PlayFabTesting::ClearCallLog();
    PopupEnterName* popup = Get<PopupEnterName>();
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and so cannot be used
    // in a function that returns a pointer.
    EXPECT_TRUE(IsOpen<PopupEnterName>());
    return popup;
  }
  void Type(PopupEnterName* popup, const std::string& text) { popup->ipfEnterName->SetText(text); }
  void PressOk(PopupEnterName* popup) {
    popup->btnOk->onClick().Invoke();
    Step(16);
  }
  // A hidden label gives "", whatever text it still holds, so an empty result means that the
  // player sees no warning.
  static std::string Warning(PopupEnterName* popup) {
    return popup->txtWarning->gameObject()->activeSelf() ? popup->txtWarning->text() : std::string();
  }
  // Searches only the cells the scroller has active at the moment. A country scrolled out of view
  // gives nullptr, so scroll to it and step a frame first.
  CountryView* VisibleCell(PopupEnterName* popup, const std::string& name) {
    for (Engine::UI::CellView* cell : popup->scroller->activeCellViews()) {
      if (cell->gameObject()->name() == name) return dynamic_cast<CountryView*>(cell);
    }
    return nullptr;
  }
};

TEST_F(EnterNameTest, BlankNameIsRefusedWithoutAsking) {
  PopupEnterName* popup = Open();
  PressOk(popup);
  EXPECT_EQ(Warning(popup), "Name cannot be blank!");
  EXPECT_EQ(Calls("UpdateUserTitleDisplayName"), 0);
  EXPECT_FALSE(popup->block->gameObject()->activeSelf());
}

TEST_F(EnterNameTest, OkStoresTrimmedNameAndCountryThenHandsOverToTheRanking) {
  PopupEnterName* popup = Open();
  Type(popup, "  Bob  ");
  PressOk(popup);
  const auto names = Requests("UpdateUserTitleDisplayName");
  ASSERT_EQ(names.size(), 1U);
  EXPECT_EQ(nlohmann::json::parse(names[0])["DisplayName"], "Bob");
  const auto records = Requests("UpdateUserData");
  ASSERT_EQ(records.size(), 1U);
  const nlohmann::json stored = nlohmann::json::parse(records[0]);
  // The record is JSON inside JSON: the request's Data maps the key to a string, and that string
  // must be parsed again to reach countryCode.
  EXPECT_EQ(nlohmann::json::parse(stored["Data"]["__internal_config"].get<std::string>())["countryCode"], "VN");
  EXPECT_TRUE(AuthService::IsCompleteSetupName());
  EXPECT_EQ(LoginResultModel::countryCode, "VN");
  EXPECT_EQ(LoginResultModel::playerDisplayName, std::optional<std::string>("Bob"));
  // PressOk has already run the frames for both requests; these further ones let the popups change
  // over.
  Step(16);
  EXPECT_TRUE(IsOpen<PopupLeaderboard>());
  EXPECT_FALSE(IsOpen<PopupEnterName>());
}

// A login without a country the table knows shows the table's first entry; the recorded code itself (none, or
// one the table does not know) is what OK stores until the player picks a country.
struct UnknownCountryCase {
  const char* name;
  std::optional<std::string> location;
  // The code expected in the record, which can differ from the country displayed: "QQ" is stored
  // while the popup shows Andorra.
  std::string stored;
};

void PrintTo(const UnknownCountryCase& c, std::ostream* out) { *out << c.name; }

class UnknownCountry : public EnterNameTest, public ::testing::WithParamInterface<UnknownCountryCase> {};

TEST_P(UnknownCountry, ShowsTheFirstEntryAndIsStoredAsItCame) {
  const UnknownCountryCase& c = GetParam();
  PopupEnterName* popup = Open(c.location);
  EXPECT_EQ(popup->txtCurrentCountryName->text(), "Andorra");
  EXPECT_EQ(popup->SelectedCountry(), c.stored);
  Type(popup, "Cyd");
  PressOk(popup);
  const auto records = Requests("UpdateUserData");
  ASSERT_EQ(records.size(), 1U);
  const nlohmann::json data = nlohmann::json::parse(records[0])["Data"];
  EXPECT_EQ(nlohmann::json::parse(data["__internal_config"].get<std::string>())["countryCode"], c.stored);
  EXPECT_EQ(LoginResultModel::countryCode, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownCountry,
                         ::testing::Values(UnknownCountryCase{"NoLocation", std::nullopt, ""},
                                           UnknownCountryCase{"CodeTheTableLacks", std::string("QQ"), "QQ"}),
                         TestSupport::NameBy<&UnknownCountryCase::name>());

// The name is stored but the record is refused: the backend's message is the warning, the overlay goes and the
// setup is not complete, so OK can be tried again.
TEST_F(EnterNameTest, RecordErrorShowsTheBackendMessageAndLeavesTheSetupOpen) {
  PopupEnterName* popup = Open();
  // Only the record call is made to fail. The name request before it succeeds, so this covers a
  // setup that stops halfway.
  Sdk::PlayFabTesting::FailNext("UpdateUserData", Sdk::PlayFabErrorCode::ServiceUnavailable, "Store is down");
  Type(popup, "Dana");
  PressOk(popup);
  EXPECT_EQ(Warning(popup), "Store is down");
  EXPECT_FALSE(popup->block->gameObject()->activeSelf());
  EXPECT_FALSE(AuthService::IsCompleteSetupName());
  EXPECT_TRUE(IsOpen<PopupEnterName>());
  EXPECT_FALSE(IsOpen<PopupLeaderboard>());

  // The failure was used up by the first attempt, so this OK gets through both requests and
  // completes the setup.
  Type(popup, "Dana2");
  PressOk(popup);
  EXPECT_TRUE(AuthService::IsCompleteSetupName());
}

TEST_F(EnterNameTest, TakenNameShowsTheBackendMessageAndLocksOkUntilEdited) {
  PopupEnterName* popup = Open();
  Sdk::PlayFabTesting::FailNext("UpdateUserTitleDisplayName", Sdk::PlayFabErrorCode::NameNotAvailable, "Name taken");
  Type(popup, "Bob");
  PressOk(popup);
  EXPECT_EQ(Warning(popup), "Name taken");
  EXPECT_FALSE(popup->btnOk->interactable());
  EXPECT_FALSE(popup->block->gameObject()->activeSelf());
  EXPECT_FALSE(AuthService::IsCompleteSetupName());
  // No frame is stepped after this edit: changing the text must itself unlock OK and hide the
  // warning.
  Type(popup, "Bobby");
  EXPECT_TRUE(popup->btnOk->interactable());
  EXPECT_EQ(Warning(popup), "");
}

TEST_F(EnterNameTest, PickerFillsOnceAndPickingACountryClosesIt) {
  PopupEnterName* popup = Open();
  popup->OnButtonShowPopupCountryClicked();
  Step(16);
  // The count covers the whole table, although only the cells in view exist as active views.
  EXPECT_EQ(popup->GetNumberOfCells(popup->scroller.Get()), kCountryCodeCount);
  ASSERT_FALSE(popup->scroller->activeCellViews().empty());
  EXPECT_EQ(popup->scroller->activeCellViews().front()->gameObject()->name(), "Country_AD");

  // Each code sits at its own index in the table, so index times cell size is the offset of its
  // row: AD is at 0, and VN is far enough down to need scrolling.
  popup->scroller->SetScrollPosition(static_cast<float>(ECountryCode::VN) * PopupEnterName::kCellSize);
  Step();
  CountryView* vietnam = VisibleCell(popup, "Country_VN");
  ASSERT_NE(vietnam, nullptr);
  vietnam->btnSelect->onClick().Invoke();
  EXPECT_EQ(popup->SelectedCountry(), "VN");
  EXPECT_EQ(popup->txtCurrentCountryName->text(), "Vietnam");
  EXPECT_TRUE(vietnam->selectedHightLight->activeSelf());
  Step(16);  // the highlight grows, then the picker folds away
  EXPECT_FALSE(popup->selectCountryPopup->gameObject()->activeSelf());

  popup->OnButtonShowPopupCountryClicked();  // a second opening keeps the list
  Step(16);
  EXPECT_TRUE(popup->IsListFilled());
  // An unchanged count shows that the second opening did not append the countries again.
  EXPECT_EQ(popup->GetNumberOfCells(popup->scroller.Get()), kCountryCodeCount);
}

}  // namespace
