// The game's screens over the shipped popup templates: the coin counter, the win popup's payments and gift bar,
// the gift popup, the HUD labels, the win and lose timings through the game manager, and rewarded ads that must
// not pay twice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/ads_fixture.h"
#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/popups/button_custom.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_ui.h"
#include "game/popups/screens/coin_display.h"
#include "game/popups/screens/popup_gift.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "game/popups/screens/popup_lose.h"
#include "game/popups/screens/popup_win.h"
#include "game/popups/screens/screens_flow.h"
#include "game/popups/screens/ui_effects.h"
#include "game/services/ads/ads_manager.h"
#include "game/setup/game_setup.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// The dispatcher and the event controller are process-wide, so a listener left by one test would
// still be called in the next one. The fixture runs this both before set-up and during teardown.
void ClearNotifications() {
  EventDispatcher::RemoveAllListeners();
  EventController::ClearAll();
}

// Builds a skin list with the free skin, Id 0, at index 0 and unlocked, followed by one
// coin-priced skin per given id in the same order. Skins({7}) therefore puts skin 7 at
// PlayerDatas[1], the index the gift tests check. An empty argument leaves just the free skin.
std::shared_ptr<ItemConfig> Skins(std::vector<int> lockedIds) {
  auto config = std::make_shared<ItemConfig>();
  ItemData free;
  free.Id = 0;
  config->PlayerDatas.push_back(free);
  for (int id : lockedIds) {
    ItemData skin;
    skin.Id = id;
    skin.PurchaseType = TypePurchase::Coin;
    config->PlayerDatas.push_back(skin);
  }
  // Set on the element inside the list, because push_back stored a copy of the local variable.
  config->PlayerDatas[0].SetIsUnlocked(true);
  return config;
}

}  // namespace

// Shared ground for the screen tests. Most of what they touch is static (Data, ConfigController,
// AdsManager, the event classes, the tweens), so the constructor puts it in a known state and the
// destructor clears it again. The popups are built lazily, on the first call of Registry(), which
// lets a test set its data before any screen exists.
class ScreensTest : public AdsTesting::AdsFixture {
protected:
  // Listeners are cleared before anything is registered, and the types and asset root are in place
  // before Registry() loads the first template. The defaults a test starts from are a fresh
  // GameConfig, one locked skin (Id 7) and developer mode off, so a rewarded button goes through
  // the ad path unless the test turns developer mode on.
  ScreensTest() {
    ClearNotifications();
    AdsManager::ResetForTests();
    GameSetup::RegisterAllTypes();
    GameSetup::ConfigureEngine();
    Engine::AssetPaths::SetRoot(ZELVANE_ASSETS_DIR);
    Tweening::Reset();
    ConfigController::ResetPublished();
    ConfigController::Game = std::make_shared<GameConfig>();
    ConfigController::ItemConfig = Skins({7});
    Data::SetIsTesting(false);
  }
  // Resets the static state that outlives the fixture object, so the next test does not inherit
  // published configs, running tweens or an ad manager in mid-flow.
  ~ScreensTest() override {
    AdsManager::ResetForTests();
    ClearNotifications();
    Tweening::Reset();
    ConfigController::ResetPublished();
  }

  // The registry over the shipped screen templates, under a canvas, in the order the gameplay scene lists them.
  PopupController* MakeRegistry() {
    auto* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>();
    // The batch stays open until this function returns, so the canvas link and the popup list are
    // filled in while it still exists.
    Engine::CreationBatch batch;
    auto* root = Engine::GameObject::Create("PopupController");
    auto* canvas = Engine::GameObject::Create("Canvas", root->transform());
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* registry = root->AddComponent<PopupController>();
    registry->CanvasTransform = Engine::Ref<Engine::Transform>(canvas->transform());
    for (const char* name : {"PopupHome", "PopupInGame", "PopupWin", "PopupLose", "PopupGift", "PopupUI"}) {
      auto source = Engine::Resources::Load<Popup>(std::string("Popups/") + name);
      // EXPECT rather than ASSERT: one broken template is reported by name, with the last log
      // entry as the likely reason, and the loop goes on to try the others.
      EXPECT_TRUE(static_cast<bool>(source)) << name << (log.Entries().empty() ? "" : ": " + log.Entries().back().message);
      registry->Popups.push_back(source);
    }
    return registry;
  }
  // Advances the game in frames of 0.05 s. The 0.5 rounds to the nearest whole frame, so a product
  // that lands just below an integer does not lose one: 2.1 s gives 42.5, cut to 42 frames. Times
  // finer than 0.05 s need a direct driver.Step with a smaller frame, as the coin count tests do.
  void Seconds(double seconds) { driver.Step(static_cast<int>(seconds * 20.0 + 0.5), 0.05); }

  // A started registry (the templates' own start steps have run).
  PopupController* Registry() {
    // Built once per test and kept, so repeated calls return the same popups and a pointer taken
    // earlier in the test stays comparable. The single frame runs only on the first call.
    if (registry_ == nullptr) {
      registry_ = MakeRegistry();
      driver.Step(1);
    }
    return registry_;
  }
  // The win popup as the win sequence shows it, for a level with this bonus.
  void ShowWin(int levelBonus = 0) {
    // The flow function is not handed a registry, so one has to exist before it is called. No
    // frame runs afterwards: a test sees the popup exactly as the call left it.
    Registry();
    ScreensFlow::ShowWin(levelBonus);
  }
  PopupWin* Win() { return Registry()->Get<PopupWin>(); }
  // A null popup counts as closed, so a check that a popup is closed also passes when the registry
  // returns none. Tests that go on to use the pointer assert it first.
  static bool Open(Popup* popup) { return popup != nullptr && popup->isActiveAndEnabled(); }

  // Filled by Registry(); read it through that method, since it is null until the first call.
  PopupController* registry_ = nullptr;
};

TEST_F(ScreensTest, EveryScreenTemplateLoadsAndBindsItsFields) {
  PopupController* popups = Registry();
  PopupWin* win = popups->Get<PopupWin>();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->BonusArrowHandler && win->BtnRewardAds && win->BtnTapToContinue && win->ProcessBar &&
              win->TextPercentGift && win->Gift);
  PopupGift* gift = popups->Get<PopupGift>();
  ASSERT_NE(gift, nullptr);
  EXPECT_FALSE(gift->listPlayerGift.empty());
  PopupInGame* hud = popups->Get<PopupInGame>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->LevelText && hud->LevelTypeText);
  EXPECT_NE(popups->Get<PopupHome>(), nullptr);
  EXPECT_NE(popups->Get<PopupLose>(), nullptr);
  EXPECT_NE(popups->Get<PopupUI>(), nullptr);
  // Read last, so it covers loading the templates, their start steps and the lookups above.
  // Warnings are accepted; errors and exceptions fail the test with their own text.
  for (const Engine::CapturedLog& line : log.Entries()) {
    EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
    EXPECT_NE(line.type, Engine::LogType::Exception) << line.message;
  }
}

// The amount is (level bonus + 100), times the arrow's multiplier on the rewarded path only. With
// a bonus of 50 the plain button pays 150 and the rewarded one at x5 pays 150 * 5 = 750, so the
// level bonus is multiplied too.
TEST_F(ScreensTest, WinPaysTheLevelBonusPlusWinMoneyPlainOrMultipliedForTheReward) {
  struct Case {
    const char* name;
    int levelBonus;
    bool reward;
    int expected;
  };
  // The plain path ignores the arrow.
  const Case cases[] = {{"plain, no level bonus", 0, false, 100},
                        {"plain with the level's bonus", 50, false, 150},
                        {"rewarded x5", 0, true, 500},
                        {"rewarded x5 with the level's bonus", 50, true, 750}};
  for (const Case& c : cases) {
    // Set back to 1000 for each case, so the expected balance does not depend on the cases before
    // it.
    Data::SetCurrencyTotal(1000);
    Data::SetIsTesting(c.reward);  // developer mode grants the reward at once
    ShowWin(c.levelBonus);
    PopupWin* win = Win();
    ASSERT_TRUE(Open(win)) << c.name;
    EXPECT_EQ(win->TotalMoney, c.levelBonus + 100) << c.name;
    Seconds(2.1);  // the continue button appears after 2 s
    ASSERT_TRUE(win->BtnTapToContinue->activeSelf()) << c.name;
    // The arrow sweeps the areas; it stands over x5 at the moment of the press.
    AreaItem* five = nullptr;
    for (AreaItem* area : win->gameObject()->GetComponentsInChildren<AreaItem>(true))
      if (area->MultiBonus == 5) five = area;
    ASSERT_NE(five, nullptr);
    // Set by hand, so the result does not depend on where the sweep happens to be after 2.1 s. It
    // is set for the plain cases as well: they would pay five times too much if that path read the
    // arrow.
    win->BonusArrowHandler->CurrentAreaItem = Engine::Ref<AreaItem>(five);
    if (c.reward) win->OnClickAdsReward();
    else win->OnClickContinue();
    EXPECT_EQ(Data::CurrencyTotal(), 1000 + c.expected) << c.name;
    EXPECT_FALSE(win->BtnRewardAds->activeSelf()) << c.name;
    EXPECT_FALSE(win->BtnTapToContinue->activeSelf()) << c.name;
    win->OnClickContinue();  // the buttons are gone; a stray press pays nothing
    win->OnClickAdsReward();
    EXPECT_EQ(Data::CurrencyTotal(), 1000 + c.expected) << c.name;
    // All cases share one registry, so the popup is closed here and the next ShowWin opens it anew
    // with its buttons and total set up again.
    Registry()->HideAll();
  }
}

// The trigger callbacks are called directly instead of moving the arrow through the physics, which
// makes the order of entering and leaving exact.
TEST_F(ScreensTest, ArrowPaysTheAreaLastEnteredAndOneBeforeAnyArea) {
  ShowWin();
  PopupWin* win = Win();
  // No frame has run since the popup opened, so the arrow has not reached an area yet; the
  // multiplier falls back to 1, not 0, and a press at this moment would still pay the plain
  // amount.
  EXPECT_EQ(win->CurrentMultiplier(), 1);
  std::vector<AreaItem*> areas = win->gameObject()->GetComponentsInChildren<AreaItem>(true);
  ASSERT_GE(areas.size(), 2u);
  auto collider = [](AreaItem* area) { return area->GetComponent<Engine::Collider2D>(); };
  BonusArrowHandler* arrow = win->BonusArrowHandler.Get();
  // The second area is entered without leaving the first, as happens when neighbouring areas
  // touch. The later one wins.
  arrow->OnTriggerEnter2D(*collider(areas[0]));
  arrow->OnTriggerEnter2D(*collider(areas[1]));
  EXPECT_TRUE(areas[1]->BoderLight->activeSelf());
  // Leaving switches the area's light off but keeps it as the current one. If leaving cleared it,
  // a press in the gap between two areas would pay x1.
  arrow->OnTriggerExit2D(*collider(areas[1]));
  EXPECT_FALSE(areas[1]->BoderLight->activeSelf());
  EXPECT_EQ(win->CurrentMultiplier(), areas[1]->MultiBonus) << "the area last entered, even after leaving it";
}

// The stored percentage and the label part ways when the bar fills. With 90 stored and a step of
// 30 the sum is 120, so the label reads 100% while the store already holds 0 for the next win.
// Below 100 both agree: 20 + 30 gives 50 and "50%".
TEST_F(ScreensTest, GiftBarAdvancesPerWinAndOpensTheGiftWhenFull) {
  struct Case {
    int before;
    int step;
    int storedAfter;
    bool opens;
    const char* label;
  };
  // A step that does not divide 100 passes it: that win opens the gift and the bar starts again from 0 (a value
  // above 100 stored before, too), so the next win does not open it again.
  const Case cases[] = {{0, 10, 10, false, "10%"},
                        {90, 10, 0, true, "100%"},
                        {90, 30, 0, true, "100%"},
                        {120, 30, 0, true, "100%"},
                        {0, 30, 30, false, "30%"},
                        {20, 30, 50, false, "50%"}};
  for (const Case& c : cases) {
    ConfigController::Game->PercentWinGiftPerLevel = c.step;
    Data::SetPercentWinGift(c.before);
    ShowWin();
    PopupWin* win = Win();
    // Checked before any frame runs, so the new percentage must be stored while the popup is being
    // shown, not when the bar's animation ends.
    EXPECT_EQ(Data::PercentWinGift(), c.storedAfter) << c.before << "+" << c.step;
    Seconds(0.6);  // the bar fills in 0.5 s
    EXPECT_EQ(win->TextPercentGift->text(), c.label) << c.before << "+" << c.step;
    // The flag is up from the filling of the bar until the gift popup opens, and is down again at
    // 2.6 s in every case, including those without a gift.
    EXPECT_EQ(win->isReceiveGift, c.opens);
    Seconds(2.0);
    EXPECT_EQ(Open(Registry()->Get<PopupGift>()), c.opens) << c.before << "+" << c.step;
    EXPECT_EQ(win->isReceiveGift, false);
    Registry()->HideAll();
  }
}

// Developer mode grants the reward inside OnClickWatchAds, so the skin and the coins can be
// checked right after the press. The ad path has its own test, GiftThroughARewardedAd.
TEST_F(ScreensTest, GiftGrantsTheLockedSkinThenCoinsAndResetsTheBar) {
  Data::SetIsTesting(true);
  ConfigController::ItemConfig = Skins({7});
  // The step is left at the config's default here; the test needs it to be at least 10, so that
  // this win reaches 100.
  Data::SetPercentWinGift(90);
  Data::SetCurrencyTotal(0);
  ShowWin();
  Seconds(2.6);
  PopupGift* gift = Registry()->Get<PopupGift>();
  ASSERT_TRUE(Open(gift));
  ASSERT_TRUE(gift->itemDataGift.has_value());
  EXPECT_EQ(gift->itemDataGift->Id, 7) << "the only locked skin";
  EXPECT_TRUE(gift->PlayerGift->activeSelf());
  // At 2.6 s after the win the gift popup has been open for less than its 1.5 s delay. Tests that
  // decline the gift wait a further 1.6 s first.
  EXPECT_FALSE(gift->btnNoThank->activeSelf()) << "the decline appears after 1.5 s";
  gift->OnClickWatchAds();
  EXPECT_TRUE(ConfigController::ItemConfig->PlayerDatas[1].IsUnlocked());
  // The granted skin is not just unlocked but also put on.
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 7);
  Seconds(0.4);
  EXPECT_FALSE(Open(gift));
  PopupWin* win = Win();
  Seconds(1.1);
  // The win popup is still open beneath the gift, and its bar is brought down to 0 once the gift
  // has closed.
  EXPECT_EQ(win->ProcessBar->fillAmount(), 0.0f);
  EXPECT_EQ(win->TextPercentGift->text(), "0%");
  EXPECT_EQ(win->Gift->animationState().History().back().animation, "IdleOpen");

  // Every skin owned now: the next gift is the coin prize.
  Registry()->HideAll();
  Data::SetPercentWinGift(90);
  ShowWin();
  Seconds(2.6);
  ASSERT_TRUE(Open(gift));
  EXPECT_FALSE(gift->itemDataGift.has_value());
  EXPECT_EQ(gift->textCoin->text(), "+5000");
  // The balance is compared with its value just before the press, so the check covers the prize
  // alone.
  int before = Data::CurrencyTotal();
  gift->OnClickWatchAds();
  EXPECT_EQ(Data::CurrencyTotal(), before + 5000);
}

// A payment before the gift opens started the next level, which hid the gift (or the closing steps found no win
// popup). The win popup now ignores payments until the gift popup is open.
TEST_F(ScreensTest, PaymentWaitsForAGiftOnItsWay) {
  // With developer mode on, the rewarded button would pay immediately, so both buttons are covered
  // by the same balance check: any payment that slips through shows up at once.
  Data::SetIsTesting(true);
  Data::SetPercentWinGift(90);
  Data::SetCurrencyTotal(0);
  ShowWin();
  PopupWin* win = Win();
  win->OnClickAdsReward();
  win->OnClickContinue();
  EXPECT_EQ(Data::CurrencyTotal(), 0) << "the gift is on its way";
  Seconds(2.6);
  PopupGift* gift = Registry()->Get<PopupGift>();
  ASSERT_TRUE(Open(gift));
  // Called directly on the win popup, since the gift popup lying over it would not stop a call
  // made from code. The block has to come from the popup's own state.
  win->OnClickContinue();
  EXPECT_EQ(Data::CurrencyTotal(), 0) << "not while the gift popup is open";
  Seconds(1.6);
  gift->OnClickNoThank();
  EXPECT_FALSE(Open(gift));
  // Declining the gift lifts the block, and the plain payment then arrives in full: 0 + 100.
  win->OnClickContinue();
  EXPECT_EQ(Data::CurrencyTotal(), 100);

  // The closing steps with the win popup already gone do nothing.
  Registry()->HideAll();
  // Shown directly, without a win before it, so its closing steps run while the win popup is
  // hidden.
  gift->Show();
  Seconds(1.6);
  gift->OnClickNoThank();
  EXPECT_FALSE(Open(gift));
}

// Continue pressed while the rewarded ad was open paid once, and the reward paid again and started a second
// level.
TEST_F(ScreensTest, ButtonsWaitWhileARewardedAdIsOpen) {
  // Developer mode stays off, so the reward depends on a real round trip: the client is
  // initialised, then the ad manager, then two frames pass for the answers before an ad is loaded.
  InitialisedClient();
  AdsManager::Initialize();
  driver.Step(2);
  Zelvane::Monetization::Advertising::LoadRewardedAd();
  ASSERT_TRUE(Zelvane::Monetization::Advertising::IsRewardedAdReady());
  Data::SetCurrencyTotal(0);
  ShowWin();
  PopupWin* win = Win();
  Seconds(2.1);
  win->OnClickAdsReward();
  ASSERT_TRUE(win->IsWaitingForReward());
  // Both buttons are pressed again while the ad covers the screen. Neither may pay, and the second
  // reward press must not start another request.
  win->OnClickContinue();
  win->OnClickAdsReward();
  EXPECT_EQ(Data::CurrencyTotal(), 0);
  Sdk::MaxSdkTesting::CloseFullScreenAd(false);  // skipped: everything back
  driver.Step(1);
  EXPECT_FALSE(win->IsWaitingForReward());
  EXPECT_TRUE(win->BtnRewardAds->activeSelf());
  EXPECT_TRUE(win->BtnTapToContinue->activeSelf());
  // The arrow stops for the ad, so it has to run again after a skip; otherwise the multiplier
  // would stay frozen for the next try.
  EXPECT_TRUE(win->BonusArrowHandler->MoveObject()->IsRun());

  // There is no load call in between: the next ad is expected to be ready by itself after the
  // first one closed.
  ASSERT_TRUE(Zelvane::Monetization::Advertising::IsRewardedAdReady());
  win->OnClickAdsReward();
  win->OnClickContinue();
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  driver.Step(1);
  // The arrow's position is not fixed in this test, so the expected amount is worked out from the
  // area it stands over. A second, plain payment would add another 100 and fail the check.
  EXPECT_EQ(Data::CurrencyTotal(), 100 * win->CurrentMultiplier()) << "paid once, by the reward";
}

// Only variant 0 reads "Level A". The values -1 and 7 check that everything else, negative or
// unknown, falls to "Level B" instead of leaving the label empty or stale.
TEST_F(ScreensTest, HudShowsTheLevelAndItsLabelVariant) {
  const std::pair<int, const char*> cases[] = {{0, "Level A"}, {1, "Level B"}, {-1, "Level B"}, {7, "Level B"}};
  Data::SetCurrentLevel(12);
  PopupInGame* hud = Registry()->Get<PopupInGame>();
  for (const auto& [variant, label] : cases) {
    // The variant changes while the HUD is hidden and the labels are read with no frame in
    // between, so they must be up to date by the time Show returns.
    Data::SetUseLevelABTesting(variant);
    Registry()->Show<PopupInGame>();
    EXPECT_EQ(hud->LevelText->text(), "Level 12");
    EXPECT_EQ(hud->LevelTypeText->text(), label) << variant;
    Registry()->Hide<PopupInGame>();
  }
}

// The count moves by whole steps of difference / step count, one per 0.01 s frame. From 100 to 255
// that is 155 / 10 = 15: the first frame shows 115, the ninth 100 + 9 * 15 = 235, and the tenth
// goes straight to 255, so the remainder is not lost.
TEST_F(ScreensTest, CoinCounterCountsInStepsAndFliesCoinsForWins) {
  PopupController* popups = Registry();
  CurrencyCounter* counter = popups->Get<PopupUI>()->gameObject()->GetComponentInChildren<CurrencyCounter>(true);
  ASSERT_NE(counter, nullptr);
  popups->Show<PopupUI>();
  driver.Step(1);  // the counter's start step
  counter->CurrencyAmountText->SetText("100");
  counter->currentCoin = 1000;  // no coins won since the level changed: a plain count
  Data::SetCurrencyTotal(255);
  std::vector<std::string> shown;
  for (int i = 0; i < 12; ++i) {
    driver.Step(1, 0.01);
    shown.push_back(counter->CurrencyAmountText->text());
  }
  EXPECT_EQ(shown.front(), "115");
  EXPECT_EQ(shown[8], "235");
  EXPECT_EQ(shown.back(), "255");

  // A win after the level changed: coins fly, and the count starts when the first one arrives.
  EventController::CurrentLevelChanged.Raise();
  // Hidden on purpose: the counter has to bring the overlay up for the coins and put it back as it
  // found it.
  popups->Hide<PopupUI>();
  // The level change was raised while the total stood at 255, so 355 counts as coins won. Without
  // that signal first, this would be a plain count with no coins in flight.
  Data::SetCurrencyTotal(355);
  EXPECT_TRUE(Open(popups->Get<PopupUI>())) << "the overlay shows for the coins";
  CurrencyGenerate* coins = counter->CurrencyGenerate.Get();
  Seconds(0.2);
  EXPECT_GT(coins->transform()->childCount(), 1) << "coins in flight";
  Seconds(2.0);
  // Every coin sent has to report its arrival; a missing one would keep the burst from finishing
  // and the overlay from hiding.
  EXPECT_EQ(coins->numberCoinMoveDone, coins->numberCoin);
  EXPECT_EQ(counter->CurrencyAmountText->text(), "355");
  EXPECT_FALSE(Open(popups->Get<PopupUI>())) << "hidden again: it was hidden before";
}

// ---- The win and lose sequence through the game manager ----

class OutcomeTest : public ScreensTest {
protected:
  // The registry comes first because the manager shows and hides popups through it. The frame lets
  // the manager's start step run before a test calls it.
  GameManager* MakeGame() {
    Registry();
    auto* object = Engine::GameObject::Create("GameManager");
    GameManager* game = object->AddComponent<GameManager>();
    driver.Step(1);
    return game;
  }
  // Makes the pacing choose an interstitial after this outcome.
  void InterstitialDue() {
    // An interstitial has to be both loaded and due. The first half readies the client and loads
    // the ad; the second sets the stored level, count and time limits to 0 and raises the lose
    // counter, so none of them holds the ad back.
    InitialisedClient();
    AdsManager::Initialize();
    driver.Step(2);
    Zelvane::Monetization::Advertising::LoadInsterstitialAd();
    Data::SetLevelTurnOnInterstitial(0);
    Data::SetCounterNumbBetweenTwoInterstitial(0);
    Data::SetTimeWinBetweenTwoInterstitial(0);
    AdsManager::TotalLevelLose = 5;
  }
};

// The checks at 1.9 s and 2.1 s bracket the 2 s delay. With an interstitial the delay still passes
// first, then the ad opens in place of the popup, and the popup follows only when the ad closes.
TEST_F(OutcomeTest, WinShowsThePopupAfterTwoSecondsOrAfterTheInterstitial) {
  for (bool interstitial : {false, true}) {
    GameManager* game = MakeGame();
    Data::SetCurrentLevel(7);
    if (interstitial) InterstitialDue();
    // The state is set directly instead of calling StartGame, so the win is reported as if from a
    // running level without opening the HUD.
    game->GameState = GameState::PlayingGame;
    game->OnWinGame(GameManager::WinPopupDelay);
    // No frame has run yet: the level goes from 7 to 8 before the delay, so closing the game
    // during the wait does not lose the win.
    EXPECT_EQ(Data::CurrentLevel(), 8) << "stored at once";
    EXPECT_TRUE(Data::IsWin());
    Seconds(1.9);
    EXPECT_FALSE(Open(Win()));
    Seconds(0.2);
    EXPECT_EQ(Open(Win()), !interstitial);
    if (interstitial) {
      ASSERT_TRUE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value());
      // Longer than the delay itself, to show that the popup is waiting for the closing of the ad
      // and not for a timer.
      Seconds(3);
      EXPECT_FALSE(Open(Win())) << "waits for the interstitial to close";
      Sdk::MaxSdkTesting::CloseFullScreenAd();
      driver.Step(1);
      EXPECT_TRUE(Open(Win()));
    }
    EXPECT_EQ(Win()->TotalMoney, 100);
    // Both passes share one registry, so the old manager and its popups are removed, and a frame
    // is run, before the next pass creates a new manager.
    Engine::Object::Destroy(game->gameObject());
    Registry()->HideAll();
    driver.Step(1);
  }
}

// Mirrors the win test with checks at 1.4 s and 1.6 s around the 1.5 s delay. Unlike a win, a loss
// leaves the stored level at 7, and the HUD that StartGame opened must be gone by the time the
// outcome is shown.
TEST_F(OutcomeTest, LoseShowsTheLosePopupAfterOneAndAHalfSecondsOrAfterTheInterstitial) {
  for (bool interstitial : {false, true}) {
    GameManager* game = MakeGame();
    Data::SetCurrentLevel(7);
    if (interstitial) InterstitialDue();
    game->StartGame();
    ASSERT_TRUE(Open(Registry()->Get<PopupInGame>()));
    game->OnLoseGame(GameManager::LosePopupDelay);
    EXPECT_EQ(Data::CurrentLevel(), 7);
    EXPECT_FALSE(Data::IsWin());
    PopupLose* lose = Registry()->Get<PopupLose>();
    Seconds(1.4);
    EXPECT_FALSE(Open(lose));
    Seconds(0.2);
    EXPECT_EQ(Open(lose), !interstitial);
    if (interstitial) {
      Sdk::MaxSdkTesting::CloseFullScreenAd();
      driver.Step(1);
      EXPECT_TRUE(Open(lose));
    }
    EXPECT_FALSE(Open(Registry()->Get<PopupInGame>()));
    Engine::Object::Destroy(game->gameObject());
    Registry()->HideAll();
    driver.Step(1);
  }
}

TEST_F(OutcomeTest, HudButtonsStopOnTheOutcomeAndTheDeveloperWinTakesOneSecond) {
  GameManager* game = MakeGame();
  Data::SetIsTesting(true);
  game->StartGame();
  PopupInGame* hud = Registry()->Get<PopupInGame>();
  // Collected before the press, so the same buttons are checked afterwards whatever the outcome
  // does to the HUD.
  std::vector<ButtonInGame*> buttons = hud->gameObject()->GetComponentsInChildren<ButtonInGame>(false);
  ASSERT_FALSE(buttons.empty());
  hud->OnClickWin();
  // No frame runs between the press and this check: the buttons must stop accepting clicks within
  // the call, or a quick second press could report another outcome.
  for (ButtonInGame* b : buttons) EXPECT_FALSE(b->GetComponent<ButtonCustom>()->CanClick);
  // The developer win passes a shorter delay than WinPopupDelay, so the popup is checked at 0.9 s
  // and 1.1 s.
  Seconds(0.9);
  EXPECT_FALSE(Open(Win()));
  Seconds(0.2);
  EXPECT_TRUE(Open(Win()));
}

// ---- Coins: the counter's edge cases and bursts without coins ----

TEST_F(ScreensTest, CoinCountEdgeCases) {
  PopupController* popups = Registry();
  CurrencyCounter* counter = popups->Get<PopupUI>()->gameObject()->GetComponentInChildren<CurrencyCounter>(true);
  ASSERT_NE(counter, nullptr);
  popups->Show<PopupUI>();
  driver.Step(1);
  struct Case {
    const char* name;
    const char* shown;
    int total;
    int steps;
    std::vector<std::string> expected;  // the label after each 0.01 s step
  };
  // The step is (total - shown) / steps in whole numbers. From 300 to 100 in 4 steps it is -50
  // each; from 100 to 105 in 10 steps it is 0, so the label stands still until the last step sets
  // the total. The repeated value at the end of the longer rows shows that the count stops there.
  const Case cases[] = {
      {"no steps: the total at once", "100", 255, 0, {"255"}},
      {"a difference below the step count: steps of 0, then the total", "100", 105, 10,
       {"100", "100", "100", "100", "100", "100", "100", "100", "100", "105"}},
      {"down: the same steps, towards the total", "300", 100, 4, {"250", "200", "150", "100", "100"}},
      {"a label that shows no number counts from 0", "--", 40, 4, {"10", "20", "30", "40", "40"}},
  };
  for (const Case& c : cases) {
    counter->StepCount = c.steps;
    // Any value above the largest total in the table would do; it keeps the counter from seeing
    // coins won and starting a flight.
    counter->currentCoin = 1 << 20;  // no coins won since the level changed: a plain count
    // The count starts from the number on the label, not from the previous total. It has to be set
    // before the total changes, since that change starts the count.
    counter->CurrencyAmountText->SetText(c.shown);
    Data::SetCurrencyTotal(c.total);
    std::vector<std::string> shown;
    // With no steps the label must be right as soon as the total is stored, so it is read before
    // any frame. The loop below then begins at 1 and runs no frames for this case.
    if (c.steps == 0) shown.push_back(counter->CurrencyAmountText->text());
    for (std::size_t i = shown.size(); i < c.expected.size(); ++i) {
      driver.Step(1, 0.01);
      shown.push_back(counter->CurrencyAmountText->text());
    }
    EXPECT_EQ(shown, c.expected) << c.name;
  }
}

// A burst of no coins used to leave the overlay up (it holds every press on the screen) and call nothing.
TEST_F(ScreensTest, ABurstWithoutCoinsEndsAtOnce) {
  PopupController* popups = Registry();
  CurrencyCounter* counter = popups->Get<PopupUI>()->gameObject()->GetComponentInChildren<CurrencyCounter>(true);
  ASSERT_NE(counter, nullptr);
  CurrencyGenerate* coins = counter->CurrencyGenerate.Get();
  ASSERT_NE(coins, nullptr);
  popups->Show<PopupUI>();
  driver.Step(1);
  int allDone = 0;
  // The last argument is the number of coins, and the second is called when all have arrived. With
  // none to wait for, it has to be called exactly once before GenerateCoin returns, as no frame
  // runs before the check.
  coins->GenerateCoin(nullptr, [&] { ++allDone; }, nullptr, nullptr, 0);
  EXPECT_EQ(allDone, 1);
  EXPECT_FALSE(coins->overlay->activeSelf()) << "the overlay is not left blocking the screen";

  // Through the counter: coins won with a generator set to no coins still bring the label to the total and hide
  // the overlay it showed.
  coins->numberCoin = 0;
  popups->Hide<PopupUI>();
  EventController::CurrentLevelChanged.Raise();
  // Raised by 70 after the level change, so the counter takes the flying-coins path, where the
  // label normally waits for the first coin to arrive.
  Data::SetCurrencyTotal(Data::CurrencyTotal() + 70);
  Seconds(0.5);
  EXPECT_EQ(counter->CurrencyAmountText->text(), std::to_string(Data::CurrencyTotal()));
  EXPECT_FALSE(Open(popups->Get<PopupUI>()));
  EXPECT_FALSE(coins->overlay->activeSelf());
}

// ---- The five small effect components ----

TEST_F(ScreensTest, UIEffectMotions) {
  auto* canvas = Engine::GameObject::Create("Canvas");
  canvas->AddComponent<Engine::UI::Canvas>();
  struct Case {
    const char* name;
    UIEffectType type;
    DirectionType direction;
    // What the element shows half-way and at the end of its motion.
    std::function<void(Engine::Transform*, const char*)> halfWay, end;
  };
  const Engine::Vector3 start{10.0f, 20.0f, 0.0f};
  const Case cases[] = {
      {"out-back grows from its start scale", UIEffectType::OutBack, DirectionType::Up,
       [](Engine::Transform* t, const char* n) { EXPECT_GT(t->localScale().x, 0.3f) << n; },
       [](Engine::Transform* t, const char* n) { EXPECT_EQ(t->localScale(), (Engine::Vector3{2, 2, 2})) << n; }},
      {"shake turns and comes back", UIEffectType::Shake, DirectionType::Up,
       [](Engine::Transform* t, const char* n) { EXPECT_NE(t->localEulerAngles(), Engine::Vector3{}) << n; },
       [](Engine::Transform* t, const char* n) { EXPECT_NEAR(t->localEulerAngles().z, 0.0f, 0.01f) << n; }},
      {"move up by the offset", UIEffectType::Move, DirectionType::Up, nullptr,
       [=](Engine::Transform* t, const char* n) { EXPECT_NEAR(t->localPosition().y, start.y + 50.0f, 0.01f) << n; }},
      {"move left by the offset", UIEffectType::Move, DirectionType::Left, nullptr,
       [=](Engine::Transform* t, const char* n) { EXPECT_NEAR(t->localPosition().x, start.x - 50.0f, 0.01f) << n; }},
  };
  for (const Case& c : cases) {
    auto* object = Engine::GameObject::Create(c.name, canvas->transform());
    // Inactive while it is being set up, so the effect is first enabled with its scale, position
    // and settings already in place. Those are the values it must return to when disabled.
    object->SetActive(false);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchoredPosition({start.x, start.y});
    rect->SetLocalScale({2, 2, 2});
    auto* effect = object->AddComponent<UIEffect>();
    effect->UIEffectType = c.type;
    effect->MoveType = MoveType::Direction;
    effect->DirectionType = c.direction;
    effect->Offset = 50.0f;
    effect->PlayOnAwake = false;
    object->SetActive(true);
    // PlayOnAwake is off, so a full second must pass without any motion before PlayAnim is called.
    Seconds(1.0);
    EXPECT_EQ(rect->localScale(), (Engine::Vector3{2, 2, 2})) << c.name << ": no motion until asked";
    EXPECT_EQ(rect->localPosition(), start) << c.name;
    effect->PlayAnim();
    // The half-way check comes 0.25 s into the motion and the end check at 0.75 s, by when the
    // motion has to be complete.
    Seconds(0.25);
    if (c.halfWay) c.halfWay(rect, c.name);
    Seconds(0.5);
    c.end(rect, c.name);
    // Disabling puts the element back where and as large as it was made.
    object->SetActive(false);
    // Checked with no frame in between, so disabling restores scale and position immediately.
    // Otherwise a moved element would start its next motion 50 units off and drift further each
    // time.
    EXPECT_EQ(rect->localScale(), (Engine::Vector3{2, 2, 2})) << c.name;
    EXPECT_EQ(rect->anchoredPosition(), (Engine::Vector2{start.x, start.y})) << c.name;
    // Playing on enable.
    effect->PlayOnAwake = true;
    object->SetActive(true);
    Seconds(0.05);
    EXPECT_TRUE(effect->sequence.IsActive()) << c.name << " plays when enabled";
  }
}

TEST_F(ScreensTest, AppearAndPulseEffects) {
  auto* appearing = Engine::GameObject::Create("Appear");
  appearing->SetActive(false);
  appearing->transform()->SetLocalScale({2, 2, 2});
  auto* appear = appearing->AddComponent<EffectAppear>();
  appear->TimeScale = 0.5f;
  appear->EaseType = Tweening::Ease::Linear;
  appearing->SetActive(true);
  // Read before the first frame: the element must not flash at full size. From 0.2 to 2 in 0.5 s,
  // linear, the value at 0.25 s is 0.2 + 0.5 * 1.8 = 1.1, which is the next check.
  EXPECT_EQ(appearing->transform()->localScale(), (Engine::Vector3{0.2f, 0.2f, 0.2f})) << "a tenth at first";
  Seconds(0.25);
  EXPECT_NEAR(appearing->transform()->localScale().x, 1.1f, 0.01f);
  Seconds(0.3);
  EXPECT_EQ(appearing->transform()->localScale(), (Engine::Vector3{2, 2, 2}));

  auto* pulsing = Engine::GameObject::Create("Pulse");
  pulsing->SetActive(false);
  // With these settings the scale grows from 1 to 1.5 in 0.5 s, waits until 1.5 s, shrinks until
  // 2.0 s and grows again until 2.5 s. The checks fall at 0.55, 1.45, 1.75 (half-way down, 1.25)
  // and 2.55 s.
  auto* pulse = pulsing->AddComponent<EffectZoomInOut>();
  pulse->SizeScale = 0.5f;
  pulse->TimeScale = 0.5f;
  pulse->TimeDelay = 1.0f;
  pulsing->SetActive(true);
  auto x = [&] { return pulsing->transform()->localScale().x; };
  Seconds(0.55);
  EXPECT_NEAR(x(), 1.5f, 0.01f) << "grows at once";
  Seconds(0.9);
  EXPECT_NEAR(x(), 1.5f, 0.01f) << "waits before shrinking";
  Seconds(0.3);
  EXPECT_NEAR(x(), 1.25f, 0.01f) << "shrinks back after the wait";
  Seconds(0.8);
  EXPECT_NEAR(x(), 1.5f, 0.01f) << "and grows again without a wait";
  EXPECT_EQ(pulsing->transform()->localScale().z, 1.0f) << "z is left alone";
  pulsing->SetActive(false);
  Seconds(3.0);
  // Read only after three seconds inactive and compared three seconds later, so the scale may
  // settle first but must not move after that.
  const float stopped = x();
  Seconds(3.0);
  EXPECT_EQ(x(), stopped) << "the pulse ends while inactive";
  pulsing->SetActive(true);
  // The restart uses the scale of 1 the object had at first, not whatever the pulse was stopped
  // at; otherwise each restart could leave it larger.
  EXPECT_EQ(pulsing->transform()->localScale(), (Engine::Vector3{1, 1, 1})) << "restarts from its own scale";
  Seconds(0.55);
  EXPECT_NEAR(x(), 1.5f, 0.01f);
}

TEST_F(ScreensTest, DeveloperObjectsAndCoinLabelsFollowTheirValues) {
  Data::SetIsTesting(false);
  auto* developer = Engine::GameObject::Create("Developer");
  developer->AddComponent<DebugGameObject>();
  driver.Step(1);
  EXPECT_FALSE(developer->activeSelf()) << "hidden outside developer mode";
  for (bool on : {true, false, true}) {
    Data::SetIsTesting(on);
    // Checked right after the setting changes. The object has to react while it is inactive
    // itself, so its listener cannot be one that is removed on disabling.
    EXPECT_EQ(developer->activeSelf(), on);
  }

  auto* labelObject = Engine::GameObject::Create("Coins");
  auto* label = labelObject->AddComponent<Engine::UI::Text>();
  // Switched off before the coin label component is added, so the component has not been enabled
  // when the total changes. The first text comes from the explicit update call, the second from
  // the change alone.
  labelObject->SetActive(false);
  auto* total = labelObject->AddComponent<CoinTotal>();
  total->currencyTotal = Engine::Ref<Engine::UI::Text>(label);
  Data::SetCurrencyTotal(42);
  total->UpdateCurrencyText();
  EXPECT_EQ(label->text(), "42");
  Data::SetCurrencyTotal(1234567);
  EXPECT_EQ(label->text(), "1234567") << "follows every change, shown or not";
  // Destroyed at once rather than at the end of a frame, so the next store of the total runs with
  // the label already gone. A listener left behind would write to it.
  Engine::Object::DestroyImmediate(labelObject);
  Data::SetCurrencyTotal(5);  // no notification reaches the destroyed label
}

// The gift for a rewarded ad as a player gets it outside developer mode: the ad is asked for, a skipped ad gives
// nothing and brings the buttons back, a watched one grants the prize decided when the reward arrives.
TEST_F(ScreensTest, GiftThroughARewardedAd) {
  InitialisedClient();
  AdsManager::Initialize();
  driver.Step(2);
  // Called before each ad request. A failed ASSERT inside the lambda leaves only the lambda, so
  // the test itself would go on and fail at the checks that follow.
  auto loadAd = [&] {
    Zelvane::Monetization::Advertising::LoadRewardedAd();
    ASSERT_TRUE(Zelvane::Monetization::Advertising::IsRewardedAdReady());
  };
  ConfigController::ItemConfig = Skins({7});
  Data::SetCurrencyTotal(0);
  Data::SetPercentWinGift(90);
  ShowWin();
  Seconds(2.6);
  PopupGift* gift = Registry()->Get<PopupGift>();
  ASSERT_TRUE(Open(gift));
  Seconds(1.6);
  ASSERT_TRUE(gift->btnNoThank->activeSelf());

  loadAd();
  gift->OnClickWatchAds();
  ASSERT_TRUE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value()) << "the gift asks for a rewarded ad";
  EXPECT_TRUE(gift->IsWaitingForReward());
  // The decline button had appeared before the ad was requested, so only the waiting state can
  // hold this press back.
  gift->OnClickNoThank();
  EXPECT_TRUE(Open(gift)) << "the decline waits while the ad is up";
  Sdk::MaxSdkTesting::CloseFullScreenAd(false);
  driver.Step(1);
  EXPECT_TRUE(Open(gift));
  EXPECT_TRUE(gift->btnGetGift->activeSelf() && gift->btnNoThank->activeSelf()) << "skipped: both buttons back";
  EXPECT_FALSE(ConfigController::ItemConfig->PlayerDatas[1].IsUnlocked());

  // Watched to the end, with the skin list moved to new storage meanwhile (the offer used to point into the old).
  loadAd();
  gift->OnClickWatchAds();
  std::vector<ItemData>& list = ConfigController::ItemConfig->PlayerDatas;
  // Asking for more than the current capacity forces the vector to move its elements, so a pointer
  // or reference to one of them taken before this line is no longer valid. The reference to the
  // vector itself stays good.
  list.reserve(list.capacity() * 2 + 8);
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  driver.Step(1);
  EXPECT_TRUE(list[1].IsUnlocked());
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 7);
  EXPECT_FALSE(gift->btnGetGift->activeSelf());
  Seconds(0.4);
  EXPECT_FALSE(Open(gift)) << "closes 0.3 s after the reward";
  Seconds(1.1);
  EXPECT_EQ(Win()->TextPercentGift->text(), "0%");

  // The prize is decided when the reward arrives: a skin unlocked elsewhere during the ad turns it into coins.
  Registry()->HideAll();
  // Skin 7 is already owned and worn at this point. A new list with skin 8 locked gives the popup
  // a skin to offer again.
  ConfigController::ItemConfig = Skins({8});
  Data::SetPercentWinGift(90);
  ShowWin();
  Seconds(2.6);
  ASSERT_TRUE(Open(gift));
  ASSERT_TRUE(gift->itemDataGift.has_value());
  EXPECT_EQ(gift->itemDataGift->Id, 8);
  loadAd();
  gift->OnClickWatchAds();
  // Changed between the request and the reward: the offer still named skin 8 when the ad opened.
  // Granting by that old offer would give the player a skin already owned, so the balance must
  // rise by 5000 and the worn skin stay 7.
  ConfigController::ItemConfig->PlayerDatas[1].SetIsUnlocked(true);
  const int before = Data::CurrencyTotal();
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  driver.Step(1);
  EXPECT_EQ(Data::CurrencyTotal(), before + 5000);
  EXPECT_EQ(Data::CurrentPlayerSkinId(), 7) << "no skin granted";
}
