// The menus opened from home, in the shipped gameplay scene, pressed through the real input path: the daily
// reward calendar under a manual clock, the skin shop, the settings switches, the developer and ad-test popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/endtoend/game_fixture.h"
#include "game/gameplay/core/event_controller.h"
#include "game/popups/menus/popup_daily_reward.h"
#include "game/popups/menus/popup_debug.h"
#include "game/popups/menus/popup_setting.h"
#include "game/popups/menus/popup_shop.h"
#include "game/popups/screens/popup_home.h"
#include "platform/engine/time.h"
#include "platform/system/clock.h"
#include "platform/system/datetime.h"
#include "platform/system/timezone.h"

namespace {

using System::DateTime;
using System::TimeSpan;

// Day n of the first list pays n x 10 coins, day 7 is a skin day; the looping list pays 1000 + n.
std::shared_ptr<DailyRewardConfig> Calendar() {
  auto config = std::make_shared<DailyRewardConfig>();
  for (int day = 1; day <= 28; ++day) {
    DailyRewardData first;
    first.Value = day * 10;
    if (day == 7) first.DailyRewardType = DailyRewardType::Skin;
    config->DailyRewardDatas.push_back(first);
    DailyRewardData loop;
    loop.Value = 1000 + day;
    config->DailyRewardDatasLoop.push_back(loop);
  }
  return config;
}

}  // namespace

class MenusTest : public GameFixture {
protected:
  MenusTest() : clock_(DateTime(2024, 3, 10, 8, 0, 0)), zone_(System::TimeZoneInfo::Utc()) {}

  // The gameplay scene at home, with the test calendar published.
  void EnterHome(bool developer = false) {
    Data::SetIsTesting(developer);
    EnterGameplay();
    ConfigController::DailyRewardConfig = Calendar();
    ASSERT_TRUE(PlayerInput::IsOpen<PopupHome>());
  }
  template <class T> static T* Menu() { return PlayerInput::Screen<T>(); }
  Engine::GameObject* Home(const std::string& path) {
    return Child(Menu<PopupHome>()->gameObject(), "Container/" + path);
  }
  static Engine::GameObject* In(Popup* popup, const std::string& path) {
    return Child(popup->gameObject(), "Container/Panel/" + path);
  }
  static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T> static bool ShownIn(const Engine::Ref<T>& c) { return c && c->gameObject()->activeInHierarchy(); }

  // The week shown: "Day n" label, state and tick of each cell.
  struct Cell {
    std::string day;
    DailyRewardItemState state;
    bool tick;
  };
  static std::vector<Cell> Week(PopupDailyReward* popup) {
    std::vector<Cell> cells;
    for (DailyRewardItem* item : popup->DailyRewardItems())
      cells.push_back({item->textDay->text(), item->DailyRewardItemState(), ShownIn(item->greenTick)});
    return cells;
  }
  void Hours(double hours) { System::Clock::Advance(TimeSpan::FromHours(hours)); }

  PopupDailyReward* OpenDailyReward() {
    player.Press(Home("ButtonDailyReward"));
    PopupDailyReward* popup = Menu<PopupDailyReward>();
    EXPECT_TRUE(PlayerInput::IsOpen<PopupDailyReward>());
    return popup;
  }
  void Reopen(PopupDailyReward* popup) {
    player.Seconds(1.5);  // coins won by a claim fly over an overlay that holds presses meanwhile
    player.Press(In(popup, "ButtonClose"));
    EXPECT_FALSE(PlayerInput::IsOpen<PopupDailyReward>());
    player.Press(Home("ButtonDailyReward"));
  }

  System::ManualClockScope clock_;
  System::LocalTimeZoneScope zone_;
};

TEST_F(MenusTest, HomeOpensEachMenuOverItselfAndItsCloseButtonHidesIt) {
  EnterHome(/*developer=*/true);
  InitialisedClient();  // the ad-test popup shows the banner
  struct Case {
    const char* button;
    std::function<Popup*()> popup;
  };
  const Case cases[] = {{"ButtonSetting", [] { return Menu<PopupSetting>(); }},
                        {"ButtonDailyReward", [] { return Menu<PopupDailyReward>(); }},
                        {"ButtonShop", [] { return Menu<PopupShop>(); }},
                        {"Developer/ButtonDebug", [] { return Menu<PopupDebug>(); }},
                        {"Developer/ButtonTestAds", [] { return Menu<PopupAds>(); }}};
  for (const Case& c : cases) {
    Popup* popup = c.popup();
    ASSERT_NE(popup, nullptr) << c.button;
    ASSERT_TRUE(player.Press(Home(c.button))) << c.button;
    player.Seconds(0.6);
    EXPECT_TRUE(popup->isActiveAndEnabled()) << c.button;
    EXPECT_TRUE(PlayerInput::IsOpen<PopupHome>()) << c.button << ": home stays beneath";
    ASSERT_TRUE(player.Press(In(popup, "ButtonClose"))) << c.button;
    EXPECT_FALSE(popup->isActiveAndEnabled()) << c.button;
  }
  for (const Engine::CapturedLog& line : log.Entries()) {
    EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
    EXPECT_NE(line.type, Engine::LogType::Exception) << line.message;
  }
}

TEST_F(MenusTest, DailyRewardClaimsOneDayPer24HoursAWeekAtATime) {
  EnterHome();
  Data::SetCurrencyTotal(0);
  PopupDailyReward* popup = OpenDailyReward();
  // A fresh install can claim day 1 at once.
  ASSERT_EQ(Week(popup).size(), 7u);
  EXPECT_EQ(Week(popup)[0].day, "Day 1");
  EXPECT_EQ(Week(popup)[0].state, DailyRewardItemState::ReadyToClaim);
  EXPECT_TRUE(Shown(popup->BtnClaim) && Shown(popup->BtnWatchVideo));
  ASSERT_TRUE(player.Press(popup->BtnClaim.Get()));
  EXPECT_EQ(Data::CurrencyTotal(), 10);
  EXPECT_EQ(Data::DailyRewardDayIndex(), 2);
  EXPECT_TRUE(Week(popup)[0].tick);
  EXPECT_FALSE(Shown(popup->BtnClaim) || Shown(popup->BtnWatchVideo)) << "nothing more today";

  // 23 hours later, or with the last claim an hour ahead after a clock change, it is still today.
  for (double hours : {23.0, -24.0}) {
    Hours(hours);
    Reopen(popup);
    EXPECT_FALSE(Shown(popup->BtnClaim)) << hours;
  }
  // A week away loses nothing: day 2 is next.
  Hours(24.0 * 7);
  Reopen(popup);
  EXPECT_EQ(Week(popup)[1].state, DailyRewardItemState::ReadyToClaim);

  // Day 7 (a skin day: no five-times offer) claimed at 20:00: days 1-7 all ticked until 20:00 the next day.
  Data::SetDailyRewardDayIndex(7);
  Reopen(popup);
  EXPECT_EQ(Week(popup)[6].state, DailyRewardItemState::ReadyToClaim);
  EXPECT_TRUE(Shown(popup->BtnClaim));
  EXPECT_FALSE(Shown(popup->BtnWatchVideo));
  const int coins = Data::CurrencyTotal();
  player.Press(popup->BtnClaim.Get());
  EXPECT_EQ(Data::CurrencyTotal(), coins) << "a skin day grants no coins";
  for (const Cell& cell : Week(popup)) EXPECT_TRUE(cell.tick && cell.state == DailyRewardItemState::Claimed) << cell.day;
  Hours(23.9);
  Reopen(popup);
  EXPECT_EQ(Week(popup)[0].day, "Day 1");
  Hours(0.1);
  Reopen(popup);
  EXPECT_EQ(Week(popup)[0].day, "Day 8");
  EXPECT_EQ(Week(popup)[0].state, DailyRewardItemState::ReadyToClaim);
}

TEST_F(MenusTest, AfterDay28TheCalendarRestartsWithTheLoopingListOnce24HoursHavePassed) {
  EnterHome();
  Data::SetDailyRewardDayIndex(28);
  PopupDailyReward* popup = OpenDailyReward();
  EXPECT_EQ(Week(popup)[0].day, "Day 22");
  player.Press(popup->BtnClaim.Get());
  EXPECT_EQ(Data::DailyRewardDayIndex(), 29);
  Reopen(popup);
  EXPECT_EQ(Week(popup)[0].day, "Day 22");
  EXPECT_TRUE(Week(popup)[6].tick);
  EXPECT_FALSE(Data::IsStartLoopingDailyReward());
  Hours(24.0);
  Reopen(popup);
  EXPECT_TRUE(Data::IsStartLoopingDailyReward());
  EXPECT_EQ(Week(popup)[0].day, "Day 1");
  EXPECT_EQ(Week(popup)[0].state, DailyRewardItemState::ReadyToClaim);
  EXPECT_EQ(popup->DailyRewardItems()[0]->textValue->text(), "1001");
}

TEST_F(MenusTest, LoopingListShorterThanTheCycleRepeatsInsteadOfReadingPastItsEnd) {
  EnterHome();
  auto config = Calendar();
  config->DailyRewardDatasLoop.resize(7);
  ConfigController::DailyRewardConfig = config;
  Data::SetIsStartLoopingDailyReward(true);
  Data::SetDailyRewardDayIndex(10);
  Data::SetCurrencyTotal(0);
  PopupDailyReward* popup = OpenDailyReward();
  EXPECT_EQ(Week(popup)[2].day, "Day 10");
  player.Press(popup->BtnClaim.Get());
  EXPECT_EQ(Data::CurrencyTotal(), 1003) << "day 10 of a 7-entry list is its third entry";
}

TEST_F(MenusTest, FiveTimesClaimPaysOnceAndNeverClaimsTheNextDay) {
  EnterHome();
  InitialiseAdsWithARewardedAd();
  Data::SetCurrencyTotal(0);
  PopupDailyReward* popup = OpenDailyReward();
  popup->OnClickBtnClaimX5Video();
  ASSERT_TRUE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value());
  popup->OnClickBtnClaim();  // claimed plainly while the ad is open
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  player.Frames(2);
  EXPECT_EQ(Data::CurrencyTotal(), 10);
  EXPECT_EQ(Data::DailyRewardDayIndex(), 2) << "the reward must not claim day 2 as well";

  Hours(24.0);
  Reopen(popup);
  Zelvane::Monetization::Advertising::LoadRewardedAd();
  ASSERT_TRUE(Zelvane::Monetization::Advertising::IsRewardedAdReady());
  player.Press(popup->BtnWatchVideo.Get());
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  player.Frames(2);
  EXPECT_EQ(Data::CurrencyTotal(), 10 + 5 * 20);
  EXPECT_EQ(Data::DailyRewardDayIndex(), 3);
}

TEST_F(MenusTest, ShopBuysEquipsAndOffersByPurchaseType) {
  EnterHome();
  auto skins = std::make_shared<ItemConfig>();
  // Ids the shipped configuration does not use, so its start-up unlocks none of them.
  struct Skin {
    int id;
    TypePurchase purchase;
    int price;
  };
  const Skin kinds[] = {{0, TypePurchase::Default, 0}, {21, TypePurchase::Coin, 100}, {22, TypePurchase::Coin, 200},
                        {23, TypePurchase::Ads, 0}, {24, TypePurchase::UnlockLevel, 0}};
  for (const Skin& kind : kinds) {
    ItemData skin;
    skin.Id = kind.id;
    skin.PurchaseType = kind.purchase;
    skin.coin = kind.price;
    skins->PlayerDatas.push_back(skin);
  }
  skins->UnlockAllDefaultSkins();
  ConfigController::ItemConfig = skins;
  Data::SetCurrentPlayerSkinId(0);
  Data::SetCurrencyTotal(100);
  player.Seconds(1.5);  // the coin counter's flying coins hold presses meanwhile
  player.Press(Home("ButtonShop"));
  PopupShop* shop = Menu<PopupShop>();
  auto cells = [&] { return shop->content->gameObject()->GetComponentsInChildren<SkinShopItem>(false); };
  auto offers = [&] {
    std::string shown;
    for (SkinShopItem* cell : cells()) {
      shown += Shown(cell->backgroundUsing) ? "U" : Shown(cell->btnCanBuy) ? "B" : Shown(cell->btnCanNotBuy) ? "N"
             : Shown(cell->btnWatchAds) ? "A" : "-";
    }
    return shown;
  };
  ASSERT_EQ(cells().size(), 5u);
  EXPECT_EQ(offers(), "UBNA-") << "a price equal to the total is affordable";
  EXPECT_EQ(cells()[1]->textCoinCanBuy->text(), "100");

  // The coin reward does not refresh the cells until the next set-up.
  Data::SetIsTesting(true);
  player.Press(In(shop, "ButtonCoinVideo"));
  player.Seconds(1.5);  // flying coins hold presses meanwhile
  EXPECT_EQ(Data::CurrencyTotal(), 1100);
  EXPECT_EQ(offers(), "UBNA-");

  // Buying through the cell's own button rebuilds the list from inside that button's click.
  ASSERT_TRUE(player.Press(cells()[1]->btnCanBuy.Get()));
  EXPECT_EQ(Data::CurrencyTotal(), 1000);
  player.Seconds(1.5);
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 21);
  EXPECT_EQ(offers(), "-UBA-") << "bought, equipped, the marker moved";

  // Selecting the equipped or a locked skin does nothing; selecting an owned one equips it.
  cells()[1]->OnClickSelectSkin();
  cells()[2]->OnClickSelectSkin();
  player.Frames(1);
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 21);
  player.Press(cells()[0]->gameObject());
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 0);
  EXPECT_EQ(offers(), "U-BA-");

  // An ad skin in developer mode and a level skin unlock and equip at once.
  player.Press(cells()[3]->btnWatchAds.Get());
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 23);
  cells()[4]->OnClickUnlockLevelSkin();
  player.Frames(1);  // the cell's rebuild runs at the end of the frame
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 24);
  EXPECT_EQ(offers(), "--B-U") << "the total of 1000 still buys skin 22";
  // A stale buy button cannot take the total below zero.
  Data::SetCurrencyTotal(150);
  cells()[2]->OnClickBuySkin();
  EXPECT_EQ(Data::CurrencyTotal(), 150);
  EXPECT_FALSE(skins->PlayerDatas[2].IsUnlocked());

  // The skin list moves to new storage while the shop is open (its cells used to point into the old one).
  skins->PlayerDatas.reserve(skins->PlayerDatas.capacity() * 2 + 8);
  Data::SetCurrencyTotal(1000);
  cells()[2]->OnClickBuySkin();
  EXPECT_EQ(Data::CurrencyTotal(), 800);
  EXPECT_TRUE(skins->PlayerDatas[2].IsUnlocked());
  player.Frames(1);
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 22);
}

TEST_F(MenusTest, ShopOpenedOverALevelFreezesItUntilClosed) {
  EnterHome();
  GameManager* game = GameManager::Instance();
  game->StartGame();
  player.Frames(2);
  ASSERT_FALSE(PlayerInput::IsOpen<PopupHome>());
  PopupController::Instance()->Show<PopupShop>();
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(game->GameState, GameState::PrepareGame);
  PopupController::Instance()->Hide<PopupShop>();
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(game->GameState, GameState::PlayingGame);
}

TEST_F(MenusTest, SwitchStoresHalfWayThroughTheMoveAndTakesOnePressAtATime) {
  EnterHome();
  Data::SetBgSoundState(true);
  player.Press(Home("ButtonSetting"));
  PopupSetting* settings = Menu<PopupSetting>();
  Switcher* music = In(settings, "Music/Switch")->GetComponent<Switcher>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->SwitchText->text(), "On");
  player.Seconds(0.6);  // the popup's grow-in moves the knob's places
  ASSERT_TRUE(player.Press(music->gameObject()));  // two frames
  player.Press(music->gameObject());               // within the first half: ignored
  EXPECT_TRUE(Data::BgSoundState());
  player.Seconds(0.25);
  EXPECT_FALSE(Data::BgSoundState()) << "stored half-way";
  EXPECT_EQ(music->SwitchText->text(), "Off");
  EXPECT_EQ(music->Switch->sprite(), music->Off);
  player.Seconds(0.3);
  EXPECT_FALSE(Data::BgSoundState()) << "the second press flipped nothing";
  EXPECT_NEAR((music->Switch->transform()->position() - music->OffPos->position()).magnitude(), 0.0f, 0.01f);

  // Vibration is only stored; a switch enabled after a change elsewhere shows the stored state, knob included.
  player.Press(In(settings, "ButtonClose"));
  Data::SetBgSoundState(true);
  Data::SetVibrateState(false);
  player.Press(Home("ButtonSetting"));
  EXPECT_TRUE(music->IsOn);
  EXPECT_NEAR((music->Switch->transform()->position() - music->OnPos->position()).magnitude(), 0.0f, 0.01f);
  Switcher* vibrate = In(settings, "Vibrate/Switch")->GetComponent<Switcher>();
  EXPECT_EQ(vibrate->SwitchText->text(), "Off");
  player.Press(vibrate->gameObject());
  player.Seconds(0.3);
  EXPECT_TRUE(Data::VibrateState());
}

TEST_F(MenusTest, DeveloperPopupSetsLevelCoinsAndFlag) {
  EnterHome(/*developer=*/true);
  player.Press(Home("Developer/ButtonDebug"));
  PopupDebug* debug = Menu<PopupDebug>();
  EXPECT_TRUE(debug->ToggleTesting->isOn());
  Data::SetCurrencyTotal(70);
  struct Case {
    const char* level;
    const char* coins;
    int storedLevel;
    int storedCoins;
    bool starts;
  };
  const Case cases[] = {{"", "", 1, 70, false}, {"5", "250", 5, 250, true}, {"0", "", 1, 250, true},
                        {"-", "-", 1, 250, false}};
  for (const Case& c : cases) {
    Data::SetCurrentLevel(1);
    GameManager::Instance()->ReturnHome();
    player.Frames(2);
    PopupController::Instance()->Show<PopupDebug>();
    debug->SetLevel->SetText(c.level);
    debug->SetCoin->SetText(c.coins);
    player.Seconds(1.5);  // flying coins of the previous case
    ASSERT_TRUE(player.Press(In(debug, "ButtonAccept")));
    EXPECT_FALSE(debug->gameObject()->activeSelf()) << c.level;
    EXPECT_EQ(debug->SetLevel->text(), "");
    EXPECT_EQ(Data::CurrentLevel(), c.storedLevel) << c.level;
    EXPECT_EQ(Data::CurrencyTotal(), c.storedCoins) << c.coins;
    EXPECT_EQ(GameManager::Instance()->GameState == GameState::PlayingGame, c.starts) << c.level;
  }

  // Opening the popup shows the stored flag through the toggle: a toggle left showing another state changes, and
  // its change stores the flag again and tells the developer-only objects; a toggle that already shows it is quiet.
  // Changing the toggle stores the new flag.
  int debugChanges = 0;
  const auto counter = NotificationHandler::FromCallable([&] { ++debugChanges; });
  ASSERT_TRUE(debug->ToggleTesting->isOn());
  PopupController::Instance()->Hide<PopupDebug>();
  Data::SetIsTesting(false);  // changed elsewhere while the popup was closed
  EventController::OnDebugChanged += counter;
  PopupController::Instance()->Show<PopupDebug>();
  EXPECT_FALSE(debug->ToggleTesting->isOn());
  EXPECT_FALSE(Data::IsTesting());
  EXPECT_EQ(debugChanges, 1) << "the flag is stored again when the toggle takes it";
  PopupController::Instance()->Hide<PopupDebug>();
  PopupController::Instance()->Show<PopupDebug>();
  EXPECT_EQ(debugChanges, 1) << "a toggle that shows the flag already does not change";
  player.Press(debug->ToggleTesting->gameObject());
  EXPECT_TRUE(Data::IsTesting());
  EXPECT_EQ(debugChanges, 2);
  EventController::OnDebugChanged -= counter;
}

TEST_F(MenusTest, AdTestPopupShowsTheBannerAndPaysFiveHundredForTheReward) {
  EnterHome(/*developer=*/true);
  InitialisedClient();
  AdsManager::Initialize();
  player.Frames(2);
  Data::SetCurrencyTotal(0);
  Sdk::MaxSdkTesting::ClearCallLog();
  player.Press(Home("Developer/ButtonTestAds"));
  PopupAds* ads = Menu<PopupAds>();
  EXPECT_EQ(Data::CurrencyTotal(), 0);
  player.Press(In(ads, "ButtonReward"));  // developer mode grants at once
  EXPECT_EQ(Data::CurrencyTotal(), 500);
  player.Seconds(1.5);  // flying coins hold presses meanwhile
  ASSERT_TRUE(player.Press(In(ads, "ButtonInterstitial")));  // developer mode suppresses it; the callback runs
  bool logged = false;
  for (const Engine::CapturedLog& line : log.Entries()) logged = logged || line.message == "Show inter";
  EXPECT_TRUE(logged);
  player.Press(In(ads, "ButtonClose"));
  const std::vector<std::string> calls = Sdk::MaxSdkTesting::CallLog();
  auto shown = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("ShowBanner") != std::string::npos; });
  auto hidden = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("HideBanner") != std::string::npos; });
  EXPECT_NE(shown, calls.end());
  EXPECT_NE(hidden, calls.end());
  EXPECT_LT(shown - calls.begin(), hidden - calls.begin());
}
