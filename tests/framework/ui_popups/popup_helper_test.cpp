// The popup waits: a click on one of the buttons, the back key, the popup closing, cancellation.
#include "framework/ui/popups/popup_helper.h"
#include "platform/async/cancellation.h"
#include "platform/ui/button.h"
#include "popup_fixture.h"

namespace {

using Zelvane::UI::PopupHelper;

// Runs PopupHelper's two waits on their own, without the manager showing anything. A test starts a
// wait and, unless its token is already cancelled, steps a few frames to prove that it stays
// pending; then a click, the back-key flag, a close, a cancellation or a destruction ends it, and
// the task's status or result is checked.
class PopupHelperTest : public PopupTest {
 protected:
  Engine::UI::Button* MakeButton(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<Engine::UI::Button>();
  }
};

TEST_F(PopupHelperTest, SelectButtonGivesTheClickedButton) {
  auto* ok = MakeButton("Ok");
  auto* cancel = MakeButton("Cancel");
  Engine::CancellationTokenSource source;
  auto wait = PopupHelper::SelectButton(source.Token(), {ok, nullptr, cancel});
  // The null entry in the list is skipped, and the listener is in place when SelectButton returns,
  // so a click made before the next frame already counts.
  EXPECT_EQ(ok->onClick().listenerCount(), 1);
  Step(3);
  EXPECT_FALSE(wait.IsCompleted());
  cancel->onClick().Invoke();
  ASSERT_TRUE(PumpUntil([&] { return wait.IsCompleted(); }));
  EXPECT_EQ(wait.Result(), cancel);
  // A later wait on the same buttons hears only clicks made while it waits.
  auto next = PopupHelper::SelectButton(source.Token(), {ok, cancel});
  Step(3);
  EXPECT_FALSE(next.IsCompleted());
  ok->onClick().Invoke();
  ASSERT_TRUE(PumpUntil([&] { return next.IsCompleted(); }));
  EXPECT_EQ(next.Result(), ok);
}

TEST_F(PopupHelperTest, SelectButtonGivesNoneOnceCancelledEvenAfterAClick) {
  auto* ok = MakeButton("Ok");
  Engine::CancellationTokenSource source;
  source.Cancel();
  ok->onClick().Invoke();  // before the wait: not a selection
  auto wait = PopupHelper::SelectButton(source.Token(), {ok});
  ok->onClick().Invoke();  // cancellation is checked first
  ASSERT_TRUE(PumpUntil([&] { return wait.IsCompleted(); }));
  // A cancelled selection completes with a null result, whereas the back-key wait below ends with
  // the status Canceled; their callers have to tell cancellation apart differently.
  EXPECT_EQ(wait.Result(), nullptr);
}

TEST_F(PopupHelperTest, BackKeyWaitOutcomes) {
  struct Row {
    const char* name;
    bool deactivate, cancel, back, destroy;
    Engine::TaskStatus status;
    bool result;
  };
  const Row rows[] = {
      {"back key", false, false, true, false, Engine::TaskStatus::Succeeded, true},
      {"closed", true, false, false, false, Engine::TaskStatus::Succeeded, false},
      {"closed and back key", true, false, true, false, Engine::TaskStatus::Succeeded, false},
      {"cancelled", false, true, false, false, Engine::TaskStatus::Canceled, false},
      {"cancelled and back key", false, true, true, false, Engine::TaskStatus::Canceled, false},
      {"destroyed", false, false, false, true, Engine::TaskStatus::Succeeded, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* popup = MakePopup(row.name);
    Engine::CancellationTokenSource source;
    auto wait = PopupHelper::WaitForPressBackButton(popup, source.Token());
    Step(3);
    EXPECT_FALSE(wait.IsCompleted());
    // No frame is stepped between these lines, so the combined rows test precedence: closing or
    // cancelling wins although the key was set first.
    if (row.back) popup->backPressed = true;
    if (row.deactivate) popup->DeActivePopup();
    if (row.cancel) source.Cancel();
    // The pointer must not be used after this. The wait was given the same popup and has to notice
    // its destruction, ending with false as for a close.
    if (row.destroy) Engine::Object::Destroy(popup->gameObject());
    ASSERT_TRUE(PumpUntil([&] { return wait.IsCompleted(); }));
    EXPECT_EQ(wait.Status(), row.status);
    // A cancelled task has no result to read, so the result column of those rows is not used.
    if (row.status == Engine::TaskStatus::Succeeded) {
      EXPECT_EQ(wait.Result(), row.result);
    }
  }
}

}  // namespace
