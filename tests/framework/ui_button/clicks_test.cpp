// Which events each click type raises for scripts of taps, holds and drags, and when: the lock after a single
// click, the delayed single click, the long click while held, and a press dragged off the button.
#include <functional>
#include <string>
#include <vector>

#include "tests/framework/ui_button/button_fixture.h"

namespace UIButtonTest {
namespace {

// One scripted gesture: tap the button, wait frames, hold (down, frames, up), or press, drag off and release.
struct Gesture {
  // Wait and Hold use the frame count; Tap and DragOff ignore it.
  enum Kind { Tap, Wait, Hold, DragOff } kind;
  int frames = 0;
};

struct ClickCase {
  std::string name;
  // Runs on a newly made button before the script starts, so a case changes just the settings it
  // is about.
  std::function<void(UIButton&)> configure;
  std::vector<Gesture> script;
  // In the order click, double click, long click, pointer up.
  Counts expected;
};

class ClickTypesTest : public ButtonTest {
protected:
  void Run(const std::vector<Gesture>& script) {
    for (const Gesture& g : script) {
      switch (g.kind) {
        case Gesture::Tap: Tap(); break;
        case Gesture::Wait: Step(g.frames); break;
        case Gesture::Hold:
          // Down() steps a frame of its own before the wait, so a hold of 12 frames lasts 13,
          // about 0.81 s.
          Down();
          Step(g.frames);
          Up();
          break;
        case Gesture::DragOff:
          Down();
          // The move gets its own frame, so the button sees the pointer leave before the release
          // arrives.
          Move(kOffX, kOffY);
          Up(kOffX, kOffY);
          break;
      }
    }
    // 16 frames are 1 s, which also lets a delayed click that is still pending come out before the
    // counts are compared.
    Step(16);  // every window and lock is over
  }
};

auto Type(EButtonClickType type) {
  // The type is captured by value because the returned function is called after Type() has ended.
  return [type](UIButton& b) { b.clickType = type; };
}

TEST_F(ClickTypesTest, EachTypeRaisesItsEvents) {
  const Gesture tap{Gesture::Tap};
  const Gesture gap{Gesture::Wait, 1};  // 1/16 s: inside the 0.2 s double-click window
  const Gesture apart{Gesture::Wait, 8};  // 0.5 s: two separate clicks
  // Instant raises a click per tap and adds the double click on the second, while Delayed holds
  // the single click back and drops it when a second tap arrives in time. Pointer up counts
  // releases whether or not they led to a click, so locked, dragged and non-interactable presses
  // still raise it.
  const std::vector<ClickCase> cases = {
      {"single tap", Type(EButtonClickType::OnlySingleClick), {tap}, {1, 0, 0, 1}},
      {"single, two quick taps", Type(EButtonClickType::OnlySingleClick), {tap, gap, tap}, {2, 0, 0, 2}},
      {"double, lone tap", Type(EButtonClickType::OnlyDoubleClick), {tap}, {0, 0, 0, 1}},
      {"double, two quick taps", Type(EButtonClickType::OnlyDoubleClick), {tap, gap, tap}, {0, 1, 0, 2}},
      {"double, two taps apart", Type(EButtonClickType::OnlyDoubleClick), {tap, apart, tap}, {0, 0, 0, 2}},
      {"instant, lone tap", Type(EButtonClickType::Instant), {tap}, {1, 0, 0, 1}},
      {"instant, two quick taps", Type(EButtonClickType::Instant), {tap, gap, tap}, {2, 1, 0, 2}},
      {"delayed, lone tap", Type(EButtonClickType::Delayed), {tap}, {1, 0, 0, 1}},
      {"delayed, two quick taps", Type(EButtonClickType::Delayed), {tap, gap, tap}, {0, 1, 0, 2}},
      {"delayed, two taps apart", Type(EButtonClickType::Delayed), {tap, apart, tap}, {2, 0, 0, 2}},
      {"long, held past the interval", Type(EButtonClickType::LongClick), {{Gesture::Hold, 12}}, {0, 0, 1, 1}},
      {"long, short press", Type(EButtonClickType::LongClick), {{Gesture::Hold, 2}}, {1, 0, 0, 1}},
      {"long, held then a short press", Type(EButtonClickType::LongClick), {{Gesture::Hold, 12}, {Gesture::Hold, 2}},
       {1, 0, 1, 2}},
      {"single, dragged off", Type(EButtonClickType::OnlySingleClick), {{Gesture::DragOff}}, {0, 0, 0, 1}},
      {"delayed, dragged off", Type(EButtonClickType::Delayed), {{Gesture::DragOff}}, {0, 0, 0, 1}},
      {"single locked, three quick taps",
       [](UIButton& b) { b.allowMultipleClick = false; }, {tap, tap, tap}, {1, 0, 0, 3}},
      {"single locked, taps after the lock",
       [](UIButton& b) { b.allowMultipleClick = false; }, {tap, apart, tap}, {2, 0, 0, 2}},
      {"not interactable", [](UIButton& b) { b.SetInteractable(false); }, {tap, gap, tap}, {0, 0, 0, 2}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The listeners of every button made by the fixture add to this one set of counters, so it is
    // cleared for each case.
    counts = {};
    UIButton* made = MakeButton(c.name.c_str(), 100, 100);
    c.configure(*made);
    // The old button covers the same square as the new one, so it is switched off to leave the
    // pointer to the button under test.
    button->gameObject()->SetActive(false);
    button = made;
    Run(c.script);
    EXPECT_EQ(counts, c.expected);
  }
}

TEST_F(ButtonTest, LockMakesTheButtonNonInteractableForItsDuration) {
  button->allowMultipleClick = false;
  // 0.25 s is four frames of 1/16 s.
  button->timeDisableButton = 0.25F;
  Tap();
  EXPECT_EQ(counts.click, 1);
  EXPECT_FALSE(button->interactable());
  Step(2);  // 0.1875 s after the click
  EXPECT_FALSE(button->interactable());
  // Lands in the fourth frame, while the lock still holds: the tap is ignored and does not extend
  // the lock, which is gone two frames later.
  Tap();
  EXPECT_EQ(counts.click, 1);
  Step(2);
  EXPECT_TRUE(button->interactable());
  Tap();
  EXPECT_EQ(counts.click, 2);
}

TEST_F(ButtonTest, DelayedClickComesOneWindowAfterALoneClick) {
  button->clickType = EButtonClickType::Delayed;
  const float clickedAt = Engine::Time::unscaledTime();
  Tap();
  // A negative time means not raised yet.
  float raisedAt = -1.0F;
  // Added after the tap on purpose: a click raised too early would miss this listener, leave the
  // time at -1 and fail the assertion below.
  button->onClick().AddListener([&] { raisedAt = Engine::Time::unscaledTime(); });
  Step(10);
  ASSERT_GE(raisedAt, 0.0F);
  EXPECT_GE(raisedAt - clickedAt, button->doubleClickInterval);
  // The margin of three frames, 0.1875 s, covers the tap's own frame, which starts after clickedAt
  // is read, and the end of the window being noticed on a whole frame.
  EXPECT_LE(raisedAt - clickedAt, button->doubleClickInterval + 3 * kFrame);
  EXPECT_EQ(counts.click, 1);
}

TEST_F(ButtonTest, DoubleClickWindowFollowsTheTimeScaleUnlessIgnored) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignoreTimeScale" : "scaled");
    counts = {};
    button->gameObject()->SetActive(false);
    button = MakeButton("Delayed", 100, 100);
    button->clickType = EButtonClickType::Delayed;
    button->ignoreTimeScale = ignore;
    // Stopped before the tap, so the whole double-click window falls into frozen time.
    Engine::Time::SetTimeScale(0.0F);
    Tap();
    Step(16);
    // A second of frames passes, but on the scaled clock none of the window has elapsed and the
    // click stays pending.
    EXPECT_EQ(counts.click, ignore ? 1 : 0);
    Engine::Time::SetTimeScale(1.0F);
    Step(16);
    // The pending click comes out once time runs again; the button that ignores the scale had
    // already raised its click and must not raise another.
    EXPECT_EQ(counts.click, 1);
  }
}

TEST_F(ButtonTest, LongClickFiresWhileHeldAndSwallowsTheRelease) {
  button->clickType = EButtonClickType::LongClick;
  Down();
  Step(6);  // 0.4375 s held
  EXPECT_EQ(counts.longClick, 0);
  Step(4);
  // Eleven frames, 0.6875 s, have now been held, so the interval ran out between the two checks.
  EXPECT_EQ(counts.longClick, 1);
  Step(8);
  EXPECT_EQ(counts.longClick, 1);  // fires once per hold
  Up();
  Step(4);
  // The release still raises pointer up but no ordinary click, because the long click has used up
  // the press.
  EXPECT_EQ(counts, (Counts{0, 0, 1, 1}));
}

TEST_F(ButtonTest, CancelLongClickRestartsTheHold) {
  button->clickType = EButtonClickType::LongClick;
  Down();
  Step(6);
  button->CancelLongClick();
  // The press is now 13 frames old, longer than the hold that fired in the test above, but just 6
  // of them, 0.375 s, follow the cancel.
  Step(6);
  EXPECT_EQ(counts.longClick, 0);
  Up();
  // With no long click raised, the release counts as an ordinary click.
  EXPECT_EQ(counts, (Counts{1, 0, 0, 1}));
}

TEST_F(ButtonTest, DraggingOffReleasesAtOnceAndVoidsTheClick) {
  Down();
  EXPECT_FALSE(button->IsRelease());
  Move(kOffX, kOffY);
  EXPECT_TRUE(button->IsRelease());
  EXPECT_TRUE(button->IsPrevent());
  // Leaving the button raises pointer up at once, with the pointer still down.
  EXPECT_EQ(counts.pointerUp, 1);
  // Back over the button and released there: the press was void, so no second release and no click.
  Move(kOnX, kOnY);
  Up();
  Step(8);
  EXPECT_EQ(counts, (Counts{0, 0, 0, 1}));
  // The next press is a fresh one.
  Tap();
  // One click and a second pointer up show that the new press cleared the void state of the old
  // one.
  EXPECT_EQ(counts, (Counts{1, 0, 0, 2}));
}

}  // namespace
}  // namespace UIButtonTest
