// The leaderboard's message popups from their real templates, made by the popup registry: the OK button runs the
// last action given to Ok, once, and closes the popup; the notification shows the caller's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tween/core/runtime_utilities.h"
#include "framework/ui/button/ui_button.h"
#include "game/leaderboard/messages/message_registration.h"
#include "game/leaderboard/messages/popup_no_internet.h"
#include "game/leaderboard/messages/popup_notification.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_registration.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registration.h"

namespace {

// Checks the two message popups as the registry makes them from their templates, with OK pressed
// by a simulated tap on the screen. SetUp builds the camera, event system, canvas and registry.
// Shown opens a popup and waits one second so that its animation is over, and TapOk then hits the
// centre of its button. The action given to Ok and the text given to Message both outlast a
// closing, and the later tests pin this down by opening the same popup again.
class MessagePopupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Debug::SetQuiet(true);
    Engine::Screen::SetResolution(1080, 1920);
    // Component types are registered before the templates are loaded further down, since those are
    // built from them.
    Engine::UI::RegisterUIComponents();
    RegisterPopupComponents();
    Zelvane::UI::RegisterUIButtonComponents();
    RegisterLeaderboardMessageComponents();
    Engine::AssetPaths::SetRoot(ZELVANE_SOURCE_DIR "/assets");
    Tweening::Reset();
    Zelvane::Tween::RuntimeUtilities::Initialize();

    auto* cameraObject = Engine::GameObject::Create("Main Camera", nullptr);
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>()->SetAspect(0.5625F);
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    // Stays open until SetUp returns, so the registry gets its canvas, scaler and popup list
    // within the batch.
    Engine::CreationBatch batch;
    auto* root = Engine::GameObject::Create("PopupController", nullptr);
    auto* canvas = Engine::GameObject::Create("Canvas", root->transform());
    canvas->AddComponent<Engine::UI::RectTransform>();  // before the transform is kept: it replaces the plain one
    canvas->AddComponent<Engine::UI::Canvas>();
    canvas->AddComponent<Engine::UI::GraphicRaycaster>();
    auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
    registry = root->AddComponent<PopupController>();
    registry->CanvasTransform = Engine::Ref<Engine::Transform>(canvas->transform());
    registry->CanvasScaler = Engine::Ref<Engine::UI::CanvasScaler>(scaler);
    for (const char* name : {"Popups/PopupNoInternet", "Popups/PopupNotification"}) {
      registry->Popups.push_back(Engine::Resources::Load<Popup>(name));
    }
  }
  void TearDown() override {
    Tweening::Reset();
    Engine::Screen::ResetSettings();
  }

  void Step(int frames = 1) { driver.Step(frames, 1.0 / 16); }

  // Shows the popup and waits for its show animation to end.
  template <class P>
  P* Shown() {
    registry->Show<P>();
    Step(16);
    P* popup = registry->Get<P>();
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    return popup;
  }

  // Taps the centre of the OK button on the screen.
  void TapOk(Zelvane::UI::UIButton& ok) {
    // The rectangle is read at the moment of the tap, so the show animation must have ended; in
    // mid-animation the button could still be elsewhere or smaller. Going through the driver
    // instead of invoking the click also tests that the button can be hit.
    const Engine::Rect area = ok.GetComponent<Engine::UI::RectTransform>()->WorldRect();
    driver.Tap(area.center().x, area.center().y);
    Step(4);
  }

  // Two Ok calls, then one click on OK: only the second action runs, once, and the popup closes.
  template <class P>
  void ExpectOnlyTheLastActionRuns() {
    P* popup = Shown<P>();
    // Stops here on a missing button, because the lines below dereference it.
    ASSERT_NE(popup->btnOk.Get(), nullptr);
    // The actions capture this local by reference and stay stored in the popup, so OK must not be
    // tapped on it again once this function has returned.
    std::vector<std::string> ran;
    popup->Ok([&ran] { ran.push_back("first"); });
    popup->Ok([&ran] { ran.push_back("second"); });
    // The second Ok has to take the place of the first. Two listeners here would mean one click
    // could run an action twice or run both.
    EXPECT_EQ(popup->btnOk->onClick().listenerCount(), 1);
    TapOk(*popup->btnOk.Get());
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the template's listener hides the popup";
  }

  Engine::HeadlessDriver driver;
  // A member, so it exists before SetUp runs and also catches errors logged while the templates
  // load.
  Engine::LogCapture log;
  PopupController* registry = nullptr;
};

// Get is enough to have the popups made; nothing has been shown yet, so both must still be
// inactive.
TEST_F(MessagePopupsTest, TemplatesAreMadeHiddenWithTheirReferences) {
  auto* noInternet = registry->Get<PopupNoInternet>();
  auto* notification = registry->Get<PopupNotification>();
  ASSERT_NE(noInternet, nullptr);
  ASSERT_NE(notification, nullptr);
  EXPECT_FALSE(noInternet->gameObject()->activeSelf());
  EXPECT_FALSE(notification->gameObject()->activeSelf());
  ASSERT_NE(noInternet->btnOk.Get(), nullptr);
  // The button has to lie below this very popup; a reference still pointing into the template
  // would fail here.
  EXPECT_TRUE(noInternet->btnOk->transform()->IsChildOf(noInternet->transform()));
  ASSERT_NE(notification->btnOk.Get(), nullptr);
  EXPECT_TRUE(notification->btnOk->transform()->IsChildOf(notification->transform()));
  ASSERT_NE(notification->txtMessage.Get(), nullptr);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0U);
}

TEST_F(MessagePopupsTest, OkTwiceThenOneClickRunsOnlyTheSecondActionOnce) {
  {
    // Both popups run through the same helper lines, so the trace tells which of them a failure
    // belongs to.
    SCOPED_TRACE("PopupNoInternet");
    ExpectOnlyTheLastActionRuns<PopupNoInternet>();
  }
  {
    SCOPED_TRACE("PopupNotification");
    ExpectOnlyTheLastActionRuns<PopupNotification>();
  }
}

TEST_F(MessagePopupsTest, OkBeforeAnyActionOnlyCloses) {
  auto* popup = Shown<PopupNoInternet>();
  popup->InvokeActionOk();  // nothing to run
  TapOk(*popup->btnOk.Get());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Looks for a logged exception, in case the empty action was called during the click.
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0U);
}

// Ok is given one action and the popup is opened twice, so two runs show that closing does not
// drop it. A caller that wants something else on the next opening must call Ok again.
TEST_F(MessagePopupsTest, ActionKeepsRunningOnEveryLaterOpening) {
  int runs = 0;
  auto* popup = Shown<PopupNotification>();
  popup->Ok([&runs] { ++runs; });
  TapOk(*popup->btnOk.Get());
  // Opens the same instance again, which is why the pointer from the first opening is still used
  // below.
  Shown<PopupNotification>();
  TapOk(*popup->btnOk.Get());
  EXPECT_EQ(runs, 2);
}

// Closing and reopening leave the text alone, so a caller has to set its own message or the player
// sees the previous one.
TEST_F(MessagePopupsTest, MessageStaysUntilTheNextOne) {
  auto* popup = Shown<PopupNotification>();
  popup->Message("Login failed.\nError code: ServiceUnavailable\nPlease try again later!");
  EXPECT_EQ(popup->txtMessage->text(), "Login failed.\nError code: ServiceUnavailable\nPlease try again later!");
  TapOk(*popup->btnOk.Get());
  Shown<PopupNotification>();
  EXPECT_EQ(popup->txtMessage->text(), "Login failed.\nError code: ServiceUnavailable\nPlease try again later!");
  popup->Message("Nothing to show");
  EXPECT_EQ(popup->txtMessage->text(), "Nothing to show");
}

}  // namespace
