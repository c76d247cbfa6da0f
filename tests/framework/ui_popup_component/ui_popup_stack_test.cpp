// Popups stacked by the manager: only the top popup reacts to the back key and its close buttons, a popup closed
// by the manager ends its own waits without closing another, and a show during the hide motion wins.
#include <algorithm>

#include "platform/device/application.h"
#include "platform/engine/input.h"
#include "ui_popup_fixture.h"

namespace UIPopupTest {
namespace {

class UIPopupStackTest : public UIPopupFixture {
 protected:
  int Count(const std::string& what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }
};

TEST_F(UIPopupStackTest, OneBackKeyPressClosesOnlyTheTopPopup) {
  TestPopup a = MakePopup("A", true);
  TestPopup b = MakePopup("B", true);
  Popup::Show(a.popup);
  Popup::Show(b.popup);
  Step(20);
  driver.Key(Engine::KeyCode::Escape);
  ASSERT_TRUE(PumpUntilHidden(b));
  Pump(20);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(a.popup->Active());
  EXPECT_FALSE(a.popup->BackButtonPressed());  // the covered popup did not hear the press
  EXPECT_FLOAT_EQ(a.backgroundGroup->alpha(), 1.0F);  // risen again

  driver.Key(Engine::KeyCode::Escape);
  ASSERT_TRUE(PumpUntilHidden(a));
  EXPECT_TRUE(OpenIds().empty());
  EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "stack holder popup is empty"));
}

TEST_F(UIPopupStackTest, BackKeyMeantForACoveredPopupClosesNothing) {
  TestPopup a = MakePopup("A", true);
  TestPopup b = MakePopup("B", false);
  Popup::Show(a.popup);
  Popup::Show(b.popup);
  Step(20);
  driver.Key(Engine::KeyCode::Escape);
  Pump(40);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(b.popup->Active());
  EXPECT_EQ(Count("B.beforeClose"), 0);
}

TEST_F(UIPopupStackTest, ACoveredPopupsCloseButtonIsIgnoredAndStillWorksOnceOnTop) {
  TestPopup a = MakePopup("A");
  TestPopup b = MakePopup("B");
  Popup::Show(a.popup);
  Popup::Show(b.popup);
  Step(20);
  a.close->onClick().Invoke();
  Pump(40);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Count("A.afterShow") + Count("B.beforeClose"), 0);

  b.close->onClick().Invoke();
  ASSERT_TRUE(PumpUntilHidden(b));
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A"}));
  // A's wait was not used up by the ignored click.
  a.close->onClick().Invoke();
  ASSERT_TRUE(PumpUntilHidden(a));
  EXPECT_EQ(Count("A.afterShow"), 1);
  EXPECT_TRUE(OpenIds().empty());
}

TEST_F(UIPopupStackTest, CloseAllEndsEveryWaitWithoutFurtherCloses) {
  TestPopup a = MakePopup("A", true);
  TestPopup b = MakePopup("B", true);
  TestPopup c = MakePopup("C");
  Popup::Show(a.popup);
  Popup::Show(b.popup);
  Step(20);
  Popup::CloseAll();
  ASSERT_TRUE(PumpUntilHidden(a));
  ASSERT_TRUE(PumpUntilHidden(b));
  // A popup shown afterwards is not closed by the ends of the old waits.
  Popup::Show(c.popup);
  Pump(40);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"C"}));
  EXPECT_TRUE(c.popup->Active());
  EXPECT_EQ(Count("A.afterShow") + Count("B.afterShow"), 0);  // ended as cancelled
  EXPECT_EQ(Count("A.beforeClose"), 1);
  EXPECT_EQ(Count("B.beforeClose"), 1);
  EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "stack holder popup is empty"));
  EXPECT_FALSE(log.Contains(Engine::LogType::Exception, "Exception"));
}

TEST_F(UIPopupStackTest, ShowingAgainDuringTheHideMotionKeepsThePopupShown) {
  TestPopup a = MakePopup("A");
  TestPopup b = MakePopup("B");
  Popup::Show(a.popup);
  Popup::Show(b.popup);
  Step(20);
  // Close everything and show A again at once: A's hide motion is still running when it is shown.
  Popup::ShowAndColapseAll(a.popup);
  ASSERT_TRUE(PumpUntilHidden(b));
  Pump(40);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(a.popup->Active());
  EXPECT_TRUE(a.popup->gameObject()->activeSelf());
  EXPECT_TRUE(a.container->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(a.container->localScale().x, 1.0F);
  EXPECT_TRUE(a.containerGroup->blocksRaycasts());
  EXPECT_EQ(Count("A.afterClose"), 0);

  // The new show's wait is intact: one click closes A, once.
  a.close->onClick().Invoke();
  ASSERT_TRUE(PumpUntilHidden(a));
  Pump(10);
  EXPECT_EQ(Count("A.afterShow"), 1);
  EXPECT_EQ(Count("A.afterClose"), 1);
  EXPECT_TRUE(OpenIds().empty());
}

TEST_F(UIPopupStackTest, QuittingEndsTheWaitAndClosesOnlyThatPopup) {
  TestPopup a = MakePopup("A", true);
  Popup::Show(a.popup);
  Step(20);
  a.popup->OnApplicationQuit();  // what the engine sends first when the application quits
  ASSERT_TRUE(PumpUntilHidden(a));
  EXPECT_TRUE(OpenIds().empty());
  EXPECT_EQ(Count("A.afterShow"), 0);
  EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "stack holder popup is empty"));
}

TEST_F(UIPopupStackTest, APopupDestroyedWhileWaitingEndsQuietly) {
  TestPopup a = MakePopup("A");
  TestPopup b = MakePopup("B");
  Popup::Show(a.popup);
  Popup::Show(b.popup);
  Step(20);
  Engine::Object::Destroy(b.popup->gameObject());
  Pump(40);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(a.popup->Active());
  EXPECT_FALSE(log.Contains(Engine::LogType::Exception, "Exception"));
}

}  // namespace
}  // namespace UIPopupTest
