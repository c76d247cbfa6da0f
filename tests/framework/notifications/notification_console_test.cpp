// The notification console over the notifications stand-in: start, the background and foreground steps,
// scheduling the manual entries, and the console read from a template.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "framework/services/notifications/notification_console.h"
#include "framework/services/notifications/notification_registration.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"
#include "platform/device/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/sdk/notifications/local_notifications.h"
#include "platform/system/clock.h"
#include "platform/system/exceptions.h"
#include "platform/system/timezone.h"
#include "support/test_data_dir.h"

namespace {

using Engine::FrameLoop;
using Sdk::AndroidLocalNotification;
using Sdk::LocalNotificationsManager;
using Sdk::LocalNotificationsTesting;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;
using Zelvane::Notification::NotificationConsole;
using Zelvane::Notification::NotificationData;
using Zelvane::Notification::TypeNoti;

// Drives a NotificationConsole and its LocalNotificationsManager frame by frame on a manual clock
// and inspects what the manager holds as pending or shown. StartConsole builds both on one object
// and steps until the manager is initialised; before that the console schedules nothing. Going to
// the background schedules the automatic entries and returning to the foreground clears them,
// while manual entries are scheduled by id or index. Expected delivery times come from LocalIn,
// which reads the same clock as the console.
const std::vector<NotificationData> kRepeatTexts{{"Come back", "Your puzzles miss you"}, {"Daily", "A new day"}};

class NotificationConsoleTest : public ::testing::Test {
protected:
  NotificationConsoleTest() { Engine::Debug::SetQuiet(true); }

  // The console beside its manager, with texts for the repeating entry, started and initialised.
  void StartConsole() {
    // Both components sit on the same object. The texts and the listener are set before the first
    // step, so they are in place when the console starts.
    auto* object = Engine::GameObject::Create("Notifications");
    manager = object->AddComponent<LocalNotificationsManager>();
    console = object->AddComponent<NotificationConsole>();
    // The console comes with three entries: 0 is channel_repeat, 1 is channel_event and 2 is
    // channel_noti. The third gets no texts here, which the test for empty notifications relies
    // on.
    console->structures[0].datas = kRepeatTexts;
    console->structures[1].datas = {{"Event", "Something is on"}, {"Event 2", "Still on"}};
    console->onUpdateDeliveryTime.AddListener([this] { ++updateEvents; });
    Step(2);  // start, then the manager's one-frame initialisation
    // A failed ASSERT leaves only this helper, and the calling test would carry on.
    ASSERT_TRUE(manager->Initialized());
  }
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 60); }

  // Expects exactly one pending notification. The expectation alone does not stop the test, so
  // at(0) throws on an empty list instead of reading past it. Read the returned reference before
  // the entry is cancelled.
  const Sdk::LocalNotification& OnlyPending() const {
    auto pending = manager->PendingNotifications();
    EXPECT_EQ(pending.size(), 1u);
    return *pending.at(0)->Notification();
  }
  // What the console computes for "now plus minutes": local time in whole seconds.
  static DateTime LocalIn(int minutes) {
    // The clock stands at 18:30:00.750 local time on 31 December 2024. Adding 30 minutes gives
    // 19:00:00 the same day, and 1440 minutes gives 18:30:00 on 1 January 2025, so the daily case
    // also crosses a year.
    DateTime t = DateTime::Now().AddMinutes(minutes);
    return DateTime(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(), DateTimeKind::Local);
  }

  TestDataDir dataDir{"notification_console"};
  // A fixed offset of five hours makes results independent of the machine's zone and lets a mix-up
  // of local time and UTC show. Members are destroyed in reverse order, so the zone and the clock
  // stay in force until the driver declared after them is gone.
  System::LocalTimeZoneScope zone{System::TimeZoneInfo::CreateFixed(TimeSpan::FromHours(-5))};
  // Three quarters of a second past the minute, which the delivery time drops.
  System::ManualClockScope clock{DateTime(2024, 12, 31, 23, 30, 0, 750, DateTimeKind::Utc)};
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
  // Both stay null until a test or StartConsole sets them.
  LocalNotificationsManager* manager = nullptr;
  NotificationConsole* console = nullptr;
  int updateEvents = 0;
};

TEST_F(NotificationConsoleTest, StartRegistersOneChannelPerEntryAndClearsLeftovers) {
  {  // A notification left pending by an earlier run.
    auto* earlier = Engine::GameObject::Create("Earlier")->AddComponent<LocalNotificationsManager>();
    // With no waiting frames, the initialisation can finish inside RunCoroutine without a frame
    // loop.
    LocalNotificationsTesting::SetInitializationFrames(0);
    Engine::RoutineScheduler::RunCoroutine(earlier->Initialize({Sdk::NotificationChannel{.Id = "channel_noti"}}));
    auto leftover = earlier->CreateNotification();
    // A day ahead, so the notification is still pending when the console starts.
    leftover->SetDeliveryTime(DateTime::Now().AddDays(1));
    earlier->ScheduleNotification(leftover);
    // The first manager has to be gone before the console's own is created; only the notification
    // it scheduled is meant to carry over.
    Engine::Object::DestroyImmediate(earlier->gameObject());
    // Restores the one-frame start that StartConsole counts on and empties the call log, so that
    // the log below holds only calls from the console's start.
    LocalNotificationsTesting::SetInitializationFrames(1);
    LocalNotificationsTesting::ClearCallLog();
  }
  StartConsole();
  struct Expected {
    const char* id;
    const char* name;
    const char* description;
  };
  // In the order of the console's entries, which is also the order in which the channels are
  // registered.
  const Expected expected[] = {{"channel_repeat", "Nova", "Daily Newsletter"},
                               {"channel_event", "Cygnus", "Newsletter Announcement"},
                               {"channel_noti", "Cygnus", "Newsletter Announcement"}};
  auto channels = manager->Channels();
  ASSERT_EQ(channels.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(channels[i].Id, expected[i].id);
    EXPECT_EQ(channels[i].Name, expected[i].name);
    EXPECT_EQ(channels[i].Description, expected[i].description);
    EXPECT_TRUE(channels[i].ShowsBadge);
    EXPECT_FALSE(channels[i].ShowsLights);
    EXPECT_TRUE(channels[i].Vibrates);
    EXPECT_FALSE(channels[i].HighPriority);
    EXPECT_EQ(channels[i].Style, Sdk::NotificationStyle::Popup);
    EXPECT_EQ(channels[i].Privacy, Sdk::NotificationPrivacy::Public);
    EXPECT_FALSE(channels[i].VibrationPattern.has_value());
  }
  // The order matters: the channels are registered first, and only then are pending and shown
  // notifications cleared.
  EXPECT_EQ(LocalNotificationsTesting::CallLog(),
            (std::vector<std::string>{"Initialize channel_repeat channel_event channel_noti", "CancelAll", "DismissAll"}));
  EXPECT_TRUE(manager->PendingNotifications().empty());
}

TEST_F(NotificationConsoleTest, BackgroundSchedulesTheRepeatingReminderAndForegroundClearsIt) {
  StartConsole();
  FrameLoop::Background();  // focus loss, then pause: the second report replaces what the first scheduled
  // The event is raised once for each of the two reports, while only one notification remains
  // pending.
  EXPECT_EQ(updateEvents, 2);
  const auto& notification = OnlyPending();
  EXPECT_EQ(notification.Group(), "channel_repeat");
  EXPECT_EQ(*notification.DeliveryTime(), LocalIn(1440));
  // The clock stands at 750 milliseconds, so a zero shows that the fraction was dropped.
  EXPECT_EQ(notification.DeliveryTime()->Millisecond(), 0);
  // A cast to a reference throws on the wrong type, so this also checks that the Android kind was
  // created.
  auto& android = dynamic_cast<const AndroidLocalNotification&>(notification);
  EXPECT_EQ(android.RepeatInterval(), TimeSpan::FromMinutes(1440));
  // Either text may be chosen, but the body below has to come from the same pair as the title.
  EXPECT_TRUE(notification.Title() == kRepeatTexts[0].title || notification.Title() == kRepeatTexts[1].title);
  EXPECT_EQ(notification.Body(), notification.Title() == kRepeatTexts[0].title ? kRepeatTexts[0].message
                                                                                : kRepeatTexts[1].message);
  EXPECT_EQ(notification.SmallIcon(), "icon_0");
  EXPECT_EQ(notification.LargeIcon(), "icon_1");
  EXPECT_FALSE(notification.BadgeNumber().has_value());
  EXPECT_FALSE(manager->PendingNotifications()[0]->Reschedule());

  // A day in the background: it is shown (and comes again tomorrow); coming back removes both.
  System::Clock::Advance(TimeSpan::FromMinutes(1441));
  Step();
  EXPECT_EQ(manager->ShownNotifications().size(), 1u);
  FrameLoop::Foreground();
  EXPECT_TRUE(manager->PendingNotifications().empty());
  EXPECT_TRUE(manager->ShownNotifications().empty());
}

TEST_F(NotificationConsoleTest, BeforeTheManagerIsReadyNothingIsScheduled) {
  // The initialisation needs five frames here and only two are stepped, so the calls that follow
  // meet a manager that is not ready.
  LocalNotificationsTesting::SetInitializationFrames(5);
  auto* object = Engine::GameObject::Create("Notifications");
  manager = object->AddComponent<LocalNotificationsManager>();
  console = object->AddComponent<NotificationConsole>();
  console->onUpdateDeliveryTime.AddListener([this] { ++updateEvents; });
  Step(2);
  FrameLoop::Background();
  console->UpdateDeliveryTimeBy("channel_event", -1);
  FrameLoop::Foreground();
  EXPECT_EQ(updateEvents, 0);
  Step(5);
  ASSERT_TRUE(manager->Initialized());
  // Requests made too early are dropped, not kept for later: nothing turns up once the manager is
  // ready.
  EXPECT_TRUE(manager->PendingNotifications().empty());
}

TEST_F(NotificationConsoleTest, ManualEntriesByIdOrIndex) {
  struct Case {
    const char* name;
    std::function<void(NotificationConsole&)> call;
    const char* channel;  // nullptr: nothing is scheduled
    int minutes;
  };
  // Minutes of -1 stand for the entry's own setting, which is 120 for channel_event; other values
  // replace it. Entries scheduled automatically ignore these calls, whether named by id or by
  // index.
  const Case cases[] = {
      {"own minutes", [](NotificationConsole& c) { c.UpdateDeliveryTimeBy("channel_event", -1); }, "channel_event", 120},
      {"custom minutes", [](NotificationConsole& c) { c.UpdateDeliveryTimeBy("channel_event", 30); }, "channel_event", 30},
      {"by index", [](NotificationConsole& c) { c.UpdateDeliveryTimeBy(2, 45); }, "channel_noti", 45},
      {"automatic entry", [](NotificationConsole& c) { c.UpdateDeliveryTimeBy("channel_repeat", 10); }, nullptr, 0},
      {"automatic by index", [](NotificationConsole& c) { c.UpdateDeliveryTimeBy(0, 10); }, nullptr, 0},
      {"unknown id", [](NotificationConsole& c) { c.UpdateDeliveryTimeBy("nope", -1); }, nullptr, 0},
  };
  StartConsole();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case, since OnlyPending expects a single notification.
    manager->CancelAllNotifications();
    c.call(*console);
    if (c.channel == nullptr) {
      EXPECT_TRUE(manager->PendingNotifications().empty());
      continue;
    }
    const auto& notification = OnlyPending();
    EXPECT_EQ(notification.Group(), c.channel);
    EXPECT_EQ(*notification.DeliveryTime(), LocalIn(c.minutes));
    // A one-time entry must carry no repeat interval, even on Android.
    EXPECT_FALSE(dynamic_cast<const AndroidLocalNotification&>(notification).RepeatInterval().has_value());
  }
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "id: nope not exist! please check again!"), 1u);
  // The only warning is the one for the unknown id, so an automatic entry is passed over silently.
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
  // The event belongs to the automatic scheduling; manual calls do not raise it.
  EXPECT_EQ(updateEvents, 0);
}

TEST_F(NotificationConsoleTest, AManualRepeatingEntryRepeatsAtTheChosenMinutes) {
  StartConsole();
  // Changed after the start on purpose: the type is read when the entry is scheduled. Entry 2 is
  // used because the console's own repeating entry is automatic and would ignore a manual call.
  console->structures[2].type = TypeNoti::Repeat;
  console->UpdateDeliveryTimeBy("channel_noti", 30);
  const auto& notification = OnlyPending();
  EXPECT_EQ(*notification.DeliveryTime(), LocalIn(30));
  // The interval follows the minutes passed in, not the entry's own setting.
  EXPECT_EQ(dynamic_cast<const AndroidLocalNotification&>(notification).RepeatInterval(), TimeSpan::FromMinutes(30));
}

TEST_F(NotificationConsoleTest, IncrementalFormsTakeTheChosenTextAndRejectBadIndexes) {
  StartConsole();
  // The second argument picks the text within the entry and the third is the minutes, where -1
  // again means the entry's own.
  console->UpdateDeliveryTimeByIncremental("channel_event", 1, -1);
  EXPECT_EQ(OnlyPending().Title(), "Event 2");
  EXPECT_EQ(OnlyPending().Body(), "Still on");
  manager->CancelAllNotifications();
  // The form by index takes the entry, the text and the minutes, so this is channel_event with its
  // first text in 5 minutes.
  console->UpdateDeliveryTimeByIncremental(1, 0, 5);
  EXPECT_EQ(OnlyPending().Title(), "Event");
  EXPECT_EQ(*OnlyPending().DeliveryTime(), LocalIn(5));
  manager->CancelAllNotifications();

  // The entry has two texts, so index 2 is one too far; likewise entry 3 in the next call. Bad
  // indices throw, whereas an unknown id only logs a warning.
  EXPECT_THROW(console->UpdateDeliveryTimeByIncremental("channel_event", 2, -1), System::ArgumentOutOfRangeException);
  EXPECT_THROW(console->UpdateDeliveryTimeByIncremental(3, 0, -1), System::ArgumentOutOfRangeException);
  EXPECT_THROW(console->UpdateDeliveryTimeBy(-1, -1), System::ArgumentOutOfRangeException);
  console->UpdateDeliveryTimeByIncremental("missing", 0, -1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "id: missing not exist! please check again!"));
  // None of the refused calls may leave a notification behind.
  EXPECT_TRUE(manager->PendingNotifications().empty());
}

TEST_F(NotificationConsoleTest, AnEntryWithoutTextsGivesAnEmptyNotification) {
  StartConsole();
  console->UpdateDeliveryTimeBy("channel_noti", -1);
  EXPECT_EQ(OnlyPending().Title(), "");
  EXPECT_EQ(OnlyPending().Body(), "");
}

TEST_F(NotificationConsoleTest, OnIPhoneTheReminderIsScheduledWithoutRepeat) {
  StartConsole();
  // The platform decides which kind of notification is created, so it is switched just for the
  // scheduling and set back before the checks.
  Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
  FrameLoop::Background();
  Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
  // Cast as a pointer, so a different type gives null instead of throwing. The repeat interval is
  // part of the Android type, so on this platform the reminder comes once.
  EXPECT_EQ(dynamic_cast<const AndroidLocalNotification*>(&OnlyPending()), nullptr);
  EXPECT_EQ(*OnlyPending().DeliveryTime(), LocalIn(1440));
}

TEST_F(NotificationConsoleTest, CancelPendingItemAndEventSubscriptions) {
  StartConsole();
  // The console adds one handler to each event when it starts, and disabling it below has to take
  // both away again.
  EXPECT_EQ(manager->NotificationDelivered.Count(), 1u);
  EXPECT_EQ(manager->NotificationExpired.Count(), 1u);
  console->UpdateDeliveryTimeBy("channel_event", 1);
  console->UpdateDeliveryTimeBy("channel_noti", 1);
  // The first pending item is the one scheduled first, channel_event, which leaves channel_noti.
  console->CancelPendingNotificationItem(manager->PendingNotifications()[0]);
  EXPECT_EQ(OnlyPending().Group(), "channel_noti");
  EXPECT_THROW(console->CancelPendingNotificationItem(nullptr), System::ArgumentNullException);

  // The handlers change nothing: a delivery leaves the lists as the manager made them.
  System::Clock::Advance(TimeSpan::FromMinutes(2));
  Step();
  EXPECT_TRUE(manager->PendingNotifications().empty());
  EXPECT_EQ(manager->ShownNotifications().size(), 1u);

  console->SetEnabled(false);
  EXPECT_EQ(manager->NotificationDelivered.Count(), 0u);
  EXPECT_EQ(manager->NotificationExpired.Count(), 0u);
}

TEST_F(NotificationConsoleTest, ReadFromATemplate) {
  // Makes the component types known by name, which has to happen before the template that mentions
  // them is instantiated.
  Zelvane::Notification::RegisterNotificationComponents();
  std::filesystem::path root = dataDir.path() / "assets";
  std::filesystem::create_directories(root / "Resources");
  std::ofstream(root / "Resources" / "Reminders.json") << R"({
    "name": "Reminders",
    "components": [
      {"type": "LocalNotificationsManager"},
      {"type": "NotificationConsole", "fields": {
        "structures": [
          {"type": "OnceTime", "chanel": "channel_soon", "minute": 15, "autoSchedule": true,
           "datas": [{"title": "Soon", "message": "A quarter hour"}]}],
        "onUpdateDeliveryTime": [{"target": "Flag", "method": "GameObject.SetActive", "bool": false}]}}
    ],
    "children": [{"name": "Flag"}]
  })";
  Engine::AssetPaths::SetRoot(root);
  // Cleared after the root changes, so that Load reads the file just written and not an entry
  // cached earlier.
  Engine::Resources::ClearCache();
  Engine::GameObject* copy = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Reminders"));
  ASSERT_NE(copy, nullptr);
  manager = copy->GetComponent<LocalNotificationsManager>();
  Step(2);
  ASSERT_TRUE(manager->Initialized());

  // Sends only the pause, without a loss of focus, and that alone is enough to schedule the
  // automatic entry.
  FrameLoop::SendPause(true);
  const auto& notification = OnlyPending();
  EXPECT_EQ(notification.Group(), "channel_soon");
  EXPECT_EQ(notification.Title(), "Soon");
  EXPECT_EQ(*notification.DeliveryTime(), LocalIn(15));
  // The entry is automatic but of type OnceTime, so it is scheduled without a repeat.
  EXPECT_FALSE(dynamic_cast<const AndroidLocalNotification&>(notification).RepeatInterval().has_value());
  // Shows that the listener from the template was bound to the child and called with false when
  // the entry was scheduled.
  EXPECT_FALSE(copy->transform()->Find("Flag")->gameObject()->activeSelf());
  // The cache outlives this test, so the template is dropped before the next one loads anything.
  Engine::Resources::ClearCache();
}

}  // namespace
