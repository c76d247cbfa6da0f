// The manager's stack: sorting orders, collapse and rise, closing from the top, duplicates and destroyed popups.
#include "popup_fixture.h"

using Zelvane::UI::Popup;
using Calls = std::vector<std::string>;

// Drives the static Popup interface with popups built in code and compares the calls they receive,
// in order. Showing and closing such a popup take effect before the call returns, so no frames are
// pumped for them. A show closes the requested number from the top, collapses the popup left on
// top, then sorts and shows the new one; a plain close rises the popup uncovered. Popups are
// matched by Id, and destroyed ones drop off the stack. Tests clear the call list after their
// setup so that the expected sequence covers one step.
TEST_F(PopupTest, InitializeMakesOneHiddenManagerThatSurvivesSceneLoads) {
  Popup::Initialize();
  Popup* manager = Popup::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "[Popup]");
  EXPECT_EQ(manager->gameObject()->hideFlags(), Engine::HideFlags::HideInHierarchy);
  EXPECT_EQ(manager->gameObject()->scene().name(), "DontDestroyOnLoad");
  Popup::Initialize();
  EXPECT_EQ(Popup::instance(), manager);
}

TEST_F(PopupTest, StackedPopupsGetOrdersTenApartAndCloseRisesTheOneBelow) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  auto* c = MakePopup("C");
  std::vector<std::string> seenByCallback;
  auto remember = [&](RecordingPopup* popup) { seenByCallback.push_back(popup->Id()); };
  Popup::Show<RecordingPopup>(a, remember);
  Popup::Show<RecordingPopup>(b, remember);
  Popup::Show<RecordingPopup>(c, remember);
  EXPECT_EQ(a->Canvas()->sortingOrder(), 10);
  EXPECT_EQ(b->Canvas()->sortingOrder(), 20);
  EXPECT_EQ(c->Canvas()->sortingOrder(), 30);
  EXPECT_EQ(seenByCallback, (Calls{"A", "B", "C"}));
  // The old top collapses before the new popup is sorted, and sorting comes before Show, so a
  // popup already has its layer when it appears.
  EXPECT_EQ(PopupCalls(), (Calls{"A.Sort 10", "A.Show", "A.Collapse", "B.Sort 20", "B.Show", "B.Collapse",
                                 "C.Sort 30", "C.Show"}));

  PopupCalls().clear();
  Popup::Close();
  // Rise goes to B alone; A is still covered and hears nothing.
  EXPECT_EQ(PopupCalls(), (Calls{"C.Close", "B.Rise"}));
  EXPECT_EQ(Popup::OpenPopups(), (std::vector<Zelvane::UI::IPopup*>{a, b}));
}

TEST_F(PopupTest, ShowWithCountClosesThatManyFromTheTopFirst) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  auto* c = MakePopup("C");
  auto* d = MakePopup("D");
  for (auto* p : {a, b, c}) Popup::Show<RecordingPopup>(p);
  PopupCalls().clear();
  // With A, B and C open, a count of 2 closes C and B and leaves A. D becomes the second popup, so
  // its order is 2 x 10 = 20. A goes straight to Collapse, with no Rise in between.
  Popup::Show<RecordingPopup>(d, 2);
  EXPECT_EQ(PopupCalls(), (Calls{"C.Close", "B.Close", "A.Collapse", "D.Sort 20", "D.Show"}));
  EXPECT_EQ(Popup::OpenPopups(), (std::vector<Zelvane::UI::IPopup*>{a, d}));

  // More than the stack holds closes everything; the new popup starts again at 10.
  PopupCalls().clear();
  Popup::ShowAndColapseAll<RecordingPopup>(b);
  // No Collapse appears, because nothing is left under B. B had been closed earlier, so it can be
  // shown again.
  EXPECT_EQ(PopupCalls(), (Calls{"D.Close", "A.Close", "B.Sort 10", "B.Show"}));
}

TEST_F(PopupTest, CloseAllClosesTopFirstAndRisesNone) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  auto* c = MakePopup("C");
  for (auto* p : {a, b, c}) Popup::Show<RecordingPopup>(p);
  PopupCalls().clear();
  Popup::CloseAll();
  // B and A each become the top for a moment but get no Rise, since they are about to close as
  // well.
  EXPECT_EQ(PopupCalls(), (Calls{"C.Close", "B.Close", "A.Close"}));
  EXPECT_TRUE(Popup::OpenPopups().empty());
}

TEST_F(PopupTest, CloseOnEmptyStackOnlyWarns) {
  Popup::Close();
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[Popup] stack holder popup is empty, you can not close"));
  EXPECT_TRUE(PopupCalls().empty());
}

TEST_F(PopupTest, TheTopPopupIsNotShownTwiceButALowerOneIsPushedAgain) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  Popup::Show<RecordingPopup>(a);
  Popup::Show<RecordingPopup>(b);
  PopupCalls().clear();
  bool called = false;
  Popup::Show<RecordingPopup>(b, [&](RecordingPopup*) { called = true; });
  // A refused show drops its callback too, so callers cannot rely on the callback to learn that
  // the popup is open.
  EXPECT_FALSE(called);
  EXPECT_TRUE(PopupCalls().empty());
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Popup] you trying show popup is already displayed!"));

  // A popup with the same Id as the top counts as the same popup.
  auto* twin = MakePopup("Twin");
  // Twin is a separate object that was never shown; the shared Id alone makes the manager refuse
  // it.
  twin->id = "B";
  Popup::Show<RecordingPopup>(twin);
  EXPECT_TRUE(PopupCalls().empty());

  Popup::Show<RecordingPopup>(a);
  // A now sits on the stack twice, at depths 1 and 3. Both entries share one canvas, so the order
  // 30 replaces its earlier 10.
  EXPECT_EQ(PopupCalls(), (Calls{"B.Collapse", "A.Sort 30", "A.Show"}));
  EXPECT_EQ(Popup::OpenPopups(), (std::vector<Zelvane::UI::IPopup*>{a, b, a}));
}

TEST_F(PopupTest, ContainsComparesIds) {
  auto* a = MakePopup("A");
  auto* other = MakePopup("Other");
  Popup::Show<RecordingPopup>(a);
  EXPECT_TRUE(Popup::Contains(a));
  EXPECT_FALSE(Popup::Contains(other));
  other->id = "A";
  // Other was never shown, but its Id now equals that of an open popup, and that is all Contains
  // looks at.
  EXPECT_TRUE(Popup::Contains(other));
}

TEST_F(PopupTest, DestroyedPopupsLeaveTheStackInsteadOfBeingUsed) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  Popup::Show<RecordingPopup>(a);
  Popup::Show<RecordingPopup>(b);
  Engine::Object::Destroy(b->gameObject());  // a scene change, say
  // Gives the engine a frame to carry out the destruction before the stack is used again.
  Step();
  PopupCalls().clear();
  Popup::Close();  // closes A, the only live popup
  // No Rise for A comes before its Close: the dead entry is dropped without counting as a close.
  EXPECT_EQ(PopupCalls(), (Calls{"A.Close"}));
  EXPECT_TRUE(Popup::OpenPopups().empty());
}
