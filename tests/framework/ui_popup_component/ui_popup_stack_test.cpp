// Popups stacked by the manager: only the top popup hears the back key, a click on any shown popup's close button
// ends its show and closes the top popup, a popup closed by the manager ends its own waits without closing
// another, and a show during the hide motion wins.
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

TEST_F(UIPopupStackTest, AClickOnACoveredPopupsCloseButtonEndsItsShowAndClosesTheTop) {
  TestPopup a = MakePopup("A");
  TestPopup b = MakePopup("B");
  Popup::Show(a.popup);
  Popup::Show(b.popup);
  Step(20);
  a.close->onClick().Invoke();
  // A's show ends as any show does: the manager closes the top popup (B), and A hears its after-show.
  ASSERT_TRUE(PumpUntilHidden(b));
  Pump(10);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Count("A.afterShow"), 1);
  EXPECT_EQ(Count("B.afterShow"), 1);  // B's own show ended when the manager closed it
  EXPECT_EQ(Count("B.beforeClose"), 1);
  EXPECT_EQ(Count("A.beforeClose"), 0);
  EXPECT_FLOAT_EQ(a.backgroundGroup->alpha(), 1.0F);  // risen again

  // A's show is over: its button no longer closes anything.
  a.close->onClick().Invoke();
  Pump(20);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(a.popup->Active());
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
  // Their click waits answered "no button": each show ended normally, closing nothing more.
  EXPECT_EQ(Count("A.afterShow"), 1);
  EXPECT_EQ(Count("B.afterShow"), 1);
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

  // The new show's wait is intact: one click closes A, once (the first show ended when A was closed).
  a.close->onClick().Invoke();
  ASSERT_TRUE(PumpUntilHidden(a));
  Pump(10);
  EXPECT_EQ(Count("A.afterShow"), 2);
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
  EXPECT_EQ(Count("A.afterShow"), 1);  // the click wait answered "no button": a normal end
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
