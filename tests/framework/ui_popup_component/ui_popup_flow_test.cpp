// One popup's show and close: the default motions, the input blocking around them, the order of the hooks, the
// back key, the other motion kinds and the editing helpers.
#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "ui_popup_fixture.h"

namespace UIPopupTest {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Zelvane::UI::EMotionAffect;

// The tests build popups with MakePopup; those that show one then step frames by hand and compare
// the container's scale, position and raycast blocking with expected values, and the recorded
// events with the expected order of the hooks. Motions advance with the stepped frames, so a fixed
// Step count is enough for them. The click and back-key waits run on the worker pool and need real
// time, so checks that depend on a wait ending go through PumpUntil or PumpUntilHidden. Two tests
// show nothing and call the editing, fading and sorting methods directly.
class UIPopupFlowTest : public UIPopupFixture {};

TEST_F(UIPopupFlowTest, DefaultMotionsGrowAndShrinkTheContainerAndBlockInputBetween) {
  TestPopup a = MakePopup("A");
  Popup::Show(a.popup);
  // No frame has been stepped yet: the popup must be active, blocked and at scale zero as soon as
  // Show returns, or its first frame would appear at full size.
  EXPECT_TRUE(a.popup->Active());
  EXPECT_TRUE(a.popup->gameObject()->activeSelf());
  EXPECT_FALSE(a.containerGroup->blocksRaycasts());  // blocked from the start of the display motion
  EXPECT_FLOAT_EQ(a.container->localScale().x, 0.0F);
  EXPECT_FLOAT_EQ(a.container->localScale().z, 1.0F);  // z keeps its value: the container never becomes flat

  Step(8);  // half of 0.25 s, linear
  // 8 frames of 1/64 s are 0.125 s of 0.25 s, so 0.5. The tolerance is just over one frame's
  // progress (1/16 = 0.0625), which lets the motion start a frame early or late.
  EXPECT_NEAR(a.container->localScale().x, 0.5F, 0.07F);
  EXPECT_NEAR(a.container->localScale().y, 0.5F, 0.07F);
  EXPECT_FALSE(a.containerGroup->blocksRaycasts());
  // 8 + 9 = 17 frames, one more than the 16 the motion takes.
  Step(9);
  EXPECT_FLOAT_EQ(a.container->localScale().x, 1.0F);
  EXPECT_TRUE(a.containerGroup->blocksRaycasts());
  // The show is not over when its motion ends: onAfterShow waits for the close.
  EXPECT_EQ(events, (std::vector<std::string>{"A.beforeShow"}));

  a.close->onClick().Invoke();
  // The exact list below holds because afterClose comes only with the end of the hide motion, many
  // frames after the third event.
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
  EXPECT_EQ(events, (std::vector<std::string>{"A.beforeShow", "A.beforeClose", "A.afterShow"}));
  EXPECT_TRUE(OpenIds().empty());
  EXPECT_FALSE(a.containerGroup->blocksRaycasts());

  ASSERT_TRUE(PumpUntilHidden(a));
  EXPECT_FLOAT_EQ(a.container->localScale().x, 0.0F);
  EXPECT_FALSE(a.container->gameObject()->activeSelf());
  EXPECT_FALSE(a.containerGroup->blocksRaycasts());  // stays blocked until the next display motion ends
  EXPECT_EQ(events.back(), "A.afterClose");
  EXPECT_TRUE(a.popup->CanActuallyClose());
}

TEST_F(UIPopupFlowTest, BackKeyClosesOnlyPopupsThatAskForIt) {
  for (bool closeByBack : {true, false}) {
    SCOPED_TRACE(closeByBack);
    // Both rounds share one fixture, so the record is emptied, and the first popup must be hidden
    // completely before the second is shown, or OpenIds would list both.
    events.clear();
    TestPopup p = MakePopup(closeByBack ? "Back" : "NoBack", closeByBack);
    Popup::Show(p.popup);
    // Longer than the 16 frames of the display motion, so the key arrives while the popup is
    // waiting.
    Step(20);
    driver.Key(Engine::KeyCode::Escape);
    if (closeByBack) {
      EXPECT_TRUE(PumpUntilHidden(p));
      EXPECT_EQ(events.back(), "Back.afterClose");
    } else {
      // Nothing may happen here, so there is no condition to pump for; 40 frames with 2 ms sleeps
      // give the pool at least 80 ms to react wrongly.
      Pump(40);
      EXPECT_TRUE(p.popup->Active());
      EXPECT_TRUE(p.popup->BackButtonPressed());  // recorded, but only a back-key wait reads it
      EXPECT_EQ(OpenIds(), (std::vector<std::string>{"NoBack"}));
      Popup::Close();
      EXPECT_TRUE(PumpUntilHidden(p));
    }
  }
}

TEST_F(UIPopupFlowTest, EachMotionKindEndsAtItsValues) {
  struct Case {
    EMotionAffect display;
    EMotionAffect hide;
    Vector3 shownScale;
    Vector3 shownPosition;
    Vector3 hiddenScale;
    Vector3 hiddenPosition;
  };
  const Vector3 rest(2.0F, 2.0F, 1.0F);  // the container's own scale, which a position motion shows it at
  const std::vector<Case> cases = {
      {EMotionAffect::Scale, EMotionAffect::Scale, {0.8F, 0.9F, 1}, {0, 0, 0}, {0.1F, 0.2F, 1}, {0, 0, 0}},
      {EMotionAffect::Position, EMotionAffect::Position, rest, {10, 20, 0}, rest, {-30, 40, 0}},
      {EMotionAffect::PositionAndScale, EMotionAffect::PositionAndScale, {0.8F, 0.9F, 1}, {10, 20, 0},
       {0.1F, 0.2F, 1}, {-30, 40, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // The trace above reads n before it is incremented, so trace 0 belongs to popup M0.
    TestPopup p = MakePopup("M" + std::to_string(n++), false, rest);
    UIPopup* popup = p.popup;
    EXPECT_EQ(popup->DefaultContainerScale(), rest);  // taken when the component is created
    popup->motionAffectDisplay = c.display;
    popup->motionAffectHide = c.hide;
    // All end values are set whichever kind is tested, so a motion touching a property outside its
    // kind is caught: in the Position round the scale must stay (2, 2, 1) although endValueDisplay
    // is (0.8, 0.9).
    popup->endValueDisplay = Vector2(0.8F, 0.9F);
    popup->endValueHide = Vector2(0.1F, 0.2F);
    popup->positionFromDisplay = Vector2(0.0F, -100.0F);
    popup->positionToDisplay = Vector2(10.0F, 20.0F);
    popup->positionToHide = Vector2(-30.0F, 40.0F);
    popup->durationDisplay = 0.5F;
    Popup::Show(popup);
    // A motion that moves the container puts it at positionFromDisplay within Show, before any
    // frame runs.
    if (c.display != EMotionAffect::Scale) {
      EXPECT_FLOAT_EQ(p.container->localPosition().y, -100.0F);
    }
    // 0.5 s is 32 frames, so 40 leave some to spare. The hide duration is left at its default of
    // 16 frames, which the 20 below cover.
    Step(40);
    EXPECT_EQ(p.container->localScale(), c.shownScale);
    EXPECT_EQ(p.container->localPosition(), c.shownPosition);
    EXPECT_TRUE(p.containerGroup->blocksRaycasts());
    Popup::Close();
    Step(20);
    EXPECT_EQ(p.container->localScale(), c.hiddenScale);
    EXPECT_EQ(p.container->localPosition(), c.hiddenPosition);
    EXPECT_FALSE(popup->Active());
    Pump(2);
  }
}

TEST_F(UIPopupFlowTest, EaseOfTheInterpolatorShapesTheMotion) {
  TestPopup p = MakePopup("Eased");
  p.popup->interpolatorDisplay = Zelvane::Tween::Interpolator(Zelvane::Tween::Ease::InQuad);
  Popup::Show(p.popup);
  Step(8);  // half-way: InQuad is at a quarter
  // At t = 0.5 InQuad gives 0.5 * 0.5 = 0.25, while a linear motion would be at 0.5, far outside
  // the tolerance.
  EXPECT_NEAR(p.container->localScale().x, 0.25F, 0.07F);
  Popup::Close();
  Pump(20);
}

TEST_F(UIPopupFlowTest, EditingHelpersStorePositionsAndManageClickButtons) {
  TestPopup p = MakePopup("Edit");
  UIPopup& popup = *p.popup;
  p.container->SetLocalPosition(Vector3(5, 6, 0));
  // Saving the start position also moves the container back to the origin, so the next position
  // has to be set afresh.
  popup.SaveFromPosition();
  EXPECT_EQ(popup.positionFromDisplay, Vector2(5, 6));
  EXPECT_EQ(p.container->localPosition(), Vector3(0, 0, 0));
  p.container->SetLocalPosition(Vector3(7, 8, 0));
  popup.SaveToPosition();
  p.container->SetLocalPosition(Vector3(9, 1, 0));
  popup.SaveHideToPosition();
  EXPECT_EQ(popup.positionToDisplay, Vector2(7, 8));
  EXPECT_EQ(popup.positionToHide, Vector2(9, 1));
  // Clears the two display positions only; the hide position has its own call.
  popup.ClearPosition();
  EXPECT_EQ(popup.positionFromDisplay, Vector2(0, 0));
  EXPECT_EQ(popup.positionToDisplay, Vector2(0, 0));
  EXPECT_EQ(popup.positionToHide, Vector2(9, 1));
  popup.ClearHidePosition();
  EXPECT_EQ(popup.positionToHide, Vector2(0, 0));

  Engine::GameObject* background = p.backgroundGroup->gameObject();
  popup.closeByClickBackground = true;
  // The call brings the background's Button component and closeButtons in line with the flag.
  // Repeating it with the flag unchanged must not add a second entry.
  popup.OnCloseByClickBackgroundChanged();
  popup.OnCloseByClickBackgroundChanged();  // listed once
  Engine::UI::Button* blank = background->GetComponent<Engine::UI::Button>();
  ASSERT_NE(blank, nullptr);
  // Entry 0 is the "Close" button listed by MakePopup, entry 1 the one just added to the
  // background.
  ASSERT_EQ(popup.closeButtons.size(), 2u);
  EXPECT_EQ(popup.closeButtons[1].Get(), blank);
  popup.closeByClickBackground = false;
  popup.OnCloseByClickBackgroundChanged();
  EXPECT_EQ(background->GetComponent<Engine::UI::Button>(), nullptr);
  EXPECT_EQ(popup.closeButtons.size(), 1u);

  // The container already has no button of its own: one is added, then removed again.
  popup.closeByClickContainer = true;
  popup.OnCloseByClickContainerChanged();
  EXPECT_NE(p.container->gameObject()->GetComponent<Engine::UI::Button>(), nullptr);
  popup.closeByClickContainer = false;
  popup.OnCloseByClickContainerChanged();
  EXPECT_EQ(p.container->gameObject()->GetComponent<Engine::UI::Button>(), nullptr);
  EXPECT_EQ(popup.closeButtons.size(), 1u);
}

TEST_F(UIPopupFlowTest, RiseAndCollapseFadeTheBackgroundAndSortingGoesToTheCanvas) {
  TestPopup p = MakePopup("Fade");
  // Called on a popup that was never shown, and checked without a step: both calls set the alpha
  // at once.
  p.popup->Collapse();
  EXPECT_FLOAT_EQ(p.backgroundGroup->alpha(), 0.0F);
  p.popup->Rise();
  EXPECT_FLOAT_EQ(p.backgroundGroup->alpha(), 1.0F);
  p.popup->UpdateSortingOrder(30);
  // MakePopup adds nothing but UIPopup to the root object, so the canvas, raycaster and
  // RectTransform found here are there because of that component.
  ASSERT_NE(p.popup->Canvas(), nullptr);
  EXPECT_EQ(p.popup->Canvas()->sortingOrder(), 30);
  EXPECT_NE(p.popup->GraphicRaycaster(), nullptr);
  EXPECT_NE(dynamic_cast<Engine::UI::RectTransform*>(p.popup->transform()), nullptr);
}

TEST_F(UIPopupFlowTest, ACancelledTokenEndsTheShowNormally) {
  struct Case {
    const char* name;
    bool closeByBackButton;
    bool throughTheManager;
  };
  const Case cases[] = {
      {"shown directly", false, false},
      {"shown directly, back key watched too", true, false},
      {"on the manager's stack", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    TestPopup p = MakePopup(std::string("Token") + (c.closeByBackButton ? "Back" : "") + (c.throughTheManager ? "Stack" : ""),
                            c.closeByBackButton);
    if (c.throughTheManager) {
      Popup::Show(p.popup);
      Step(2);
      p.popup->OnApplicationQuit();  // cancels the show's token as the caller's would be
      ASSERT_TRUE(PumpUntilHidden(p));
      EXPECT_TRUE(OpenIds().empty());  // closed through the manager, as at any end of a show
    } else {
      // The source is declared before the task and the pump below waits for completion, so the
      // token's source outlives the wait that uses it.
      Engine::CancellationTokenSource source;
      Engine::Task<void> show = p.popup->Show(source.Token());
      Step(2);
      source.Cancel();
      ASSERT_TRUE(PumpUntil([&] { return show.IsCompleted(); }));
      // The click wait answers a cancelled token with "no button", which ends the show normally.
      EXPECT_TRUE(show.IsCompletedSuccessfully());
    }
    const std::string id = p.popup->Id();
    EXPECT_EQ(std::count(events.begin(), events.end(), id + ".afterShow"), 1);
    // A popup shown directly is not on the manager's stack, so the end of its show must not ask
    // the manager to close one.
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "stack holder popup is empty"));
    // A directly shown popup was not closed by the manager, so it is removed here to keep it out
    // of the next round.
    Engine::Object::Destroy(p.popup->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace UIPopupTest
