// The game's event bus and its change notifications: order, duplicates, changes during a dispatch, re-entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"

using Pattern::Observer::EventName;

namespace {

// Listeners append in the order they are called, so comparing this list checks both who ran and
// when.
std::vector<std::string> gTrace;

// Callbacks are compared by owner and operation, so one listener can be registered for several
// events through its different methods.
struct Listener {
  std::string name;
  EventCallback removeMe;  // what to remove from OnStartGame when called, if set
  Listener* addOnCall = nullptr;

  // The name is recorded before the listener lists change, so the trace shows the call even when a
  // listener removes itself. Removal comes before addition when both are set.
  void OnStartGame(EventName, const std::any&) {
    gTrace.push_back(name);
    if (removeMe) EventDispatcher::RemoveListener(EventName::OnStartGame, removeMe);
    if (addOnCall) EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(addOnCall, &Listener::OnStartGame));
  }
  void OnReleaseHand(EventName, const std::any&) { gTrace.push_back(name + ":release"); }
  // The entry is written before the inner dispatch, so the trace shows whether inner listeners run
  // before the outer event's remaining ones.
  void Nest(EventName, const std::any&) {
    gTrace.push_back(name + ":outer");
    EventDispatcher::Dispatch(EventName::OnReleaseHand);
  }
  // The pointer form of any_cast returns null for another type or an empty payload, where the
  // reference form would throw.
  void Payload(EventName, const std::any& data) {
    if (const auto* text = std::any_cast<std::string>(&data)) gTrace.push_back(name + ":" + *text);
  }
  void Changed() { gTrace.push_back(name); }
};

class EventBus : public ::testing::Test {
protected:
  // The dispatcher's lists are static and shared by all tests. They are emptied at both ends
  // because the callbacks point at listeners local to a test body.
  void SetUp() override {
    EventDispatcher::RemoveAllListeners();
    gTrace.clear();
  }
  void TearDown() override {
    EventDispatcher::RemoveAllListeners();
    EventController::CurrencyTotalChanged.Clear();
  }
};

}  // namespace

TEST_F(EventBus, DispatchFollowsRegistrationOrderAndIgnoresDuplicates) {
  Listener a{"a"}, b{"b"};
  EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(&a, &Listener::OnStartGame));
  EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(&b, &Listener::OnStartGame));
  // Made separately from the same owner and operation: equal, so not added again.
  EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(&a, &Listener::OnStartGame));
  // Same owner, another operation, another event: separate entries.
  EventDispatcher::AddListener(EventName::OnReleaseHand, EventCallback(&a, &Listener::OnReleaseHand));

  EventDispatcher::Dispatch(EventName::OnStartGame);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(EventDispatcher::GetCallbacksList(EventName::OnStartGame).size(), 2u);

  // A newly built callback is enough to remove the entry, because equality decides. The second
  // removal names an operation that is not registered for this event and leaves b in place.
  EventDispatcher::RemoveListener(EventName::OnStartGame, EventCallback(&a, &Listener::OnStartGame));
  EventDispatcher::RemoveListener(EventName::OnStartGame, EventCallback(&a, &Listener::OnReleaseHand));  // not there
  gTrace.clear();
  EventDispatcher::Dispatch(EventName::OnStartGame);
  EventDispatcher::Dispatch(EventName::OnWinGame);  // no listeners
  EXPECT_EQ(gTrace, (std::vector<std::string>{"b"}));
}

TEST_F(EventBus, ChangesDuringADispatchApplyToTheNextOne) {
  Listener a{"a"}, b{"b"}, c{"c"}, late{"late"};
  a.removeMe = EventCallback(&a, &Listener::OnStartGame);  // removes itself
  a.addOnCall = &late;                                     // adds a new listener
  b.removeMe = EventCallback(&c, &Listener::OnStartGame);  // removes a later one
  for (Listener* l : {&a, &b, &c}) EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(l, &Listener::OnStartGame));

  // During this dispatch a removes itself and adds late, then b removes c. The trace is still a,
  // b, c, and late is not called yet.
  EventDispatcher::Dispatch(EventName::OnStartGame);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"a", "b", "c"}));  // the snapshot still holds a and c

  gTrace.clear();
  // An empty callback tests as false, so b only records its name in the second dispatch.
  b.removeMe = {};
  EventDispatcher::Dispatch(EventName::OnStartGame);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"b", "late"}));
}

TEST_F(EventBus, NestedDispatchRunsToCompletionFirstAndPayloadsAreTyped) {
  Listener outer{"outer"}, next{"next"}, hand{"hand"};
  EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(&outer, &Listener::Nest));
  EventDispatcher::AddListener(EventName::OnStartGame, EventCallback(&next, &Listener::OnStartGame));
  EventDispatcher::AddListener(EventName::OnReleaseHand, EventCallback(&hand, &Listener::OnReleaseHand));
  EventDispatcher::Dispatch(EventName::OnStartGame);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"outer:outer", "hand:release", "next"}));

  gTrace.clear();
  Listener reader{"reader"};
  EventDispatcher::AddListener(EventName::GetDataTurtorial, EventCallback(&reader, &Listener::Payload));
  // The explicit std::string matters: a bare literal would be held as a const char* and the
  // listener's cast would not match.
  EventDispatcher::Dispatch(EventName::GetDataTurtorial, std::string("points"));
  EventDispatcher::Dispatch(EventName::GetDataTurtorial, 42);  // another type: ignored by the listener
  EventDispatcher::Dispatch(EventName::GetDataTurtorial);      // no payload
  EXPECT_EQ(gTrace, (std::vector<std::string>{"reader:points"}));
}

TEST_F(EventBus, AListenerFailureEndsThatDispatch) {
  // A static local can be used by the lambda without a capture. It keeps its value between
  // repeated runs in one process, so it is reset on the next line.
  static bool secondCalled = false;
  secondCalled = false;
  auto thrower = EventCallback::FromCallable([](EventName, const std::any&) { throw std::runtime_error("boom"); });
  auto second = EventCallback::FromCallable([](EventName, const std::any&) { secondCalled = true; });
  EventDispatcher::AddListener(EventName::OnLoseGame, thrower);
  EventDispatcher::AddListener(EventName::OnLoseGame, second);
  EventDispatcher::AddListener(EventName::OnLoseGame, thrower);  // a copy: equal, ignored
  EXPECT_EQ(EventDispatcher::GetCallbacksList(EventName::OnLoseGame).size(), 2u);
  // The exception passes through Dispatch to its caller, and the listeners after the failing one
  // are skipped.
  EXPECT_THROW(EventDispatcher::Dispatch(EventName::OnLoseGame), std::runtime_error);
  EXPECT_FALSE(secondCalled);
}

TEST_F(EventBus, NotificationsAllowDuplicatesAndRemoveTheLastEqualEntry) {
  Listener a{"a"}, b{"b"};
  Notification& changed = EventController::CurrencyTotalChanged;
  changed.Raise();  // no subscribers: nothing happens
  changed += NotificationHandler(&a, &Listener::Changed);
  changed += NotificationHandler(&b, &Listener::Changed);
  changed += NotificationHandler(&a, &Listener::Changed);
  changed.Raise();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"a", "b", "a"}));

  gTrace.clear();
  // Starting from a, b, a, removing the last equal entry leaves a, b. Removing the first would
  // leave b, a, so the order in the trace tells them apart.
  changed -= NotificationHandler(&a, &Listener::Changed);
  changed.Raise();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"a", "b"}));
}
