// The local-notifications stand-in: initialisation as a routine, scheduling rules, clock-driven delivery,
// cancelling and dismissing, and the state kept in the data directory across runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/async/routine_scheduler.h"
#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/object.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/sdk/notifications/local_notifications.h"
#include "platform/system/clock.h"
#include "platform/system/exceptions.h"
#include "platform/system/timezone.h"
#include "support/test_data_dir.h"

namespace {

using Sdk::AndroidLocalNotification;
using Sdk::LocalNotification;
using Sdk::LocalNotificationsManager;
using Sdk::LocalNotificationsTesting;
using Sdk::NotificationChannel;
using Sdk::PendingNotification;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

// Runs a LocalNotificationsManager through start-up, scheduling, delivery, cancelling and restart
// on a manual clock and a headless frame loop. A test calls StartManager, schedules notifications
// built by Make, moves time with Advance and then calls Step, since due notifications are looked
// for after a frame has run. The zone is fixed at UTC+2, so the clock's 10:00 UTC reads as 12:00
// from DateTime::Now(). EndRun followed by another StartManager plays a restart, because both
// managers share the store in the same data directory.
class LocalNotificationsTest : public ::testing::Test {
protected:
  LocalNotificationsTest() { Engine::Debug::SetQuiet(true); }

  // A manager on a fresh object, as one run of the application would have it.
  LocalNotificationsManager* StartManager(std::vector<NotificationChannel> channels = DefaultChannels()) {
    auto* object = Engine::GameObject::Create("Notifications");
    auto* manager = object->AddComponent<LocalNotificationsManager>();
    Engine::RoutineScheduler::RunCoroutine(manager->Initialize(std::move(channels)));
    // One frame is enough for the routine to finish here. The check below does not stop the test,
    // so a manager that is not ready would still be returned.
    Step();
    EXPECT_TRUE(manager->Initialized());
    return manager;
  }
  static std::vector<NotificationChannel> DefaultChannels() {
    // The order matters: a notification without a group is given the first channel, which is
    // "daily" here.
    return {NotificationChannel{.Id = "daily", .Name = "Daily"}, NotificationChannel{.Id = "event", .Name = "Event"}};
  }
  // Ends the run: the manager's object goes away, its stored file stays.
  static void EndRun(LocalNotificationsManager* manager) { Engine::Object::DestroyImmediate(manager->gameObject()); }

  // Needs an initialized manager, because CreateNotification returns null before that and the
  // result is used at once. The delivery time counts from the manual clock's present local time,
  // so a call made after Advance gives a later time.
  static std::shared_ptr<LocalNotification> Make(LocalNotificationsManager* manager, const std::string& title,
                                                 const std::string& group, double minutes,
                                                 std::optional<TimeSpan> repeat = std::nullopt) {
    auto notification = manager->CreateNotification();
    notification->SetTitle(title);
    notification->SetGroup(group);
    notification->SetDeliveryTime(DateTime::Now().AddMinutes(minutes));
    // The cast is to a reference, so asking for a repeat on a kind that cannot repeat throws
    // std::bad_cast instead of being ignored.
    if (repeat) dynamic_cast<AndroidLocalNotification&>(*notification).SetRepeatInterval(repeat);
    return notification;
  }
  // Keeps the manager's own order, which the tests rely on: entries stand in the order they were
  // scheduled, not by delivery time.
  static std::vector<std::string> PendingTitles(LocalNotificationsManager* manager) {
    std::vector<std::string> titles;
    for (const auto& item : manager->PendingNotifications()) titles.push_back(item->Notification()->Title());
    return titles;
  }
  static std::vector<std::string> ShownTitles(LocalNotificationsManager* manager) {
    std::vector<std::string> titles;
    for (const auto& notification : manager->ShownNotifications()) titles.push_back(notification->Title());
    return titles;
  }
  // Frame time and the manual clock are separate: stepping frames leaves DateTime::Now() where it
  // was.
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 60); }
  static void Advance(double minutes) { System::Clock::Advance(TimeSpan::FromMinutes(minutes)); }

  // Members are built in this order and destroyed in reverse, so the data directory exists before
  // the zone, clock and driver and outlives them.
  TestDataDir dataDir{"sdk_notifications"};
  System::LocalTimeZoneScope zone{System::TimeZoneInfo::CreateFixed(TimeSpan::FromHours(2))};
  System::ManualClockScope clock{DateTime(2024, 3, 10, 10, 0, 0, DateTimeKind::Utc)};
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};

TEST_F(LocalNotificationsTest, InitializationIsARoutineAndGatesEveryCall) {
  LocalNotificationsTesting::SetInitializationFrames(2);
  auto* manager = Engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationsManager>();
  Engine::RoutineScheduler::RunCoroutine(manager->Initialize(DefaultChannels()));

  // Built directly, because the manager gives out no notifications yet. With a delivery time set,
  // the exception below comes from the missing initialization and not from an incomplete
  // notification.
  auto notification = std::make_shared<AndroidLocalNotification>();
  notification->SetDeliveryTime(DateTime::Now());
  // The checks come before each Step, so they see the state right after the routine starts and
  // again after one frame. The second Step completes the initialization.
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_FALSE(manager->Initialized());
    EXPECT_EQ(manager->CreateNotification(), nullptr);
    EXPECT_THROW(manager->ScheduleNotification(notification), System::InvalidOperationException);
    EXPECT_THROW(manager->CancelNotification(1), System::InvalidOperationException);
    EXPECT_THROW(manager->CancelAllNotifications(), System::InvalidOperationException);
    EXPECT_THROW(manager->DismissAllNotifications(), System::InvalidOperationException);
    Step();
  }
  EXPECT_TRUE(manager->Initialized());
  ASSERT_EQ(manager->Channels().size(), 2u);
  EXPECT_EQ(manager->Channels()[1].Name, "Event");
  // The refused calls left no trace in the log; the one entry lists the channel ids in the order
  // given.
  EXPECT_EQ(LocalNotificationsTesting::CallLog(), std::vector<std::string>{"Initialize daily event"});
  // A channel without an id is refused before anything starts.
  EXPECT_THROW(manager->Initialize({NotificationChannel{.Id = ""}}), System::ArgumentException);
}

TEST_F(LocalNotificationsTest, SchedulingValidatesAndStoresACopy) {
  auto* manager = StartManager();
  EXPECT_THROW(manager->ScheduleNotification(nullptr), System::ArgumentNullException);
  auto noTime = manager->CreateNotification();
  EXPECT_THROW(manager->ScheduleNotification(noTime), System::ArgumentException);
  EXPECT_THROW(manager->ScheduleNotification(Make(manager, "x", "nope", 5)), System::ArgumentException);
  // None of the three refused notifications was stored: null, no delivery time, unknown channel.
  EXPECT_TRUE(manager->PendingNotifications().empty());

  auto first = Make(manager, "first", "daily", 5);
  auto item = manager->ScheduleNotification(first);
  // Changing the caller's object after scheduling must not reach the pending entry, which still
  // reads "first" below.
  first->SetTitle("changed afterwards");
  auto second = manager->ScheduleNotification(Make(manager, "second", "", 5));  // no channel: the first one
  // Numbering starts at 1, so the refused attempts above used up no id.
  EXPECT_EQ(item->Notification()->Id(), 1);
  EXPECT_EQ(item->Notification()->Title(), "first");
  EXPECT_EQ(second->Notification()->Id(), 2);
  EXPECT_EQ(second->Notification()->Group(), "daily");

  // A notification with the id of a pending one replaces it.
  auto replacement = Make(manager, "replacement", "event", 9);
  replacement->SetId(1);
  manager->ScheduleNotification(replacement);
  // The replacement takes over id 1 but not the old position: it goes to the end of the list.
  EXPECT_EQ(PendingTitles(manager), (std::vector<std::string>{"second", "replacement"}));
  // Scheduling with an explicit id neither uses up a number nor sets the counter back, so the next
  // new id is 3.
  EXPECT_EQ(manager->ScheduleNotification(Make(manager, "third", "daily", 5))->Notification()->Id(), 3);
}

TEST_F(LocalNotificationsTest, DeliversWhenTheClockReachesTheTime) {
  auto* manager = StartManager();
  std::vector<std::string> delivered;
  manager->NotificationDelivered.Add(
      [&](const std::shared_ptr<PendingNotification>& item) { delivered.push_back(item->Notification()->Title()); });
  // Kept because Now() moves with the clock; the expected times below are counted from this fixed
  // point.
  const DateTime start = DateTime::Now();
  manager->ScheduleNotification(Make(manager, "once", "event", 10));
  manager->ScheduleNotification(Make(manager, "hourly", "daily", 5, TimeSpan::FromMinutes(60)));

  // One minute short of the earliest delivery, so nothing may arrive yet.
  Advance(4);
  Step();
  EXPECT_TRUE(delivered.empty());
  // Now exactly at minute 5: a notification is due when the clock equals its time, not only once
  // it has passed.
  Advance(1);
  Step();
  EXPECT_EQ(delivered, std::vector<std::string>{"hourly"});
  EXPECT_EQ(ShownTitles(manager), std::vector<std::string>{"hourly"});
  EXPECT_EQ(PendingTitles(manager), (std::vector<std::string>{"once", "hourly"}));
  // The repeating entry stays pending in its old place and moves on by its interval: 5 + 60 = 65.
  EXPECT_EQ(*manager->PendingNotifications()[1]->Notification()->DeliveryTime(), start.AddMinutes(65));

  // Three hours later: the one-off goes, the repeating one comes once and moves to its first time after now.
  Advance(180);
  Step();
  EXPECT_EQ(delivered, (std::vector<std::string>{"hourly", "once", "hourly"}));
  EXPECT_EQ(PendingTitles(manager), std::vector<std::string>{"hourly"});
  // The clock stands at minute 185. The repeats at 65, 125 and 185 are merged into one delivery,
  // and as 185 is not after now, the next time is 245.
  EXPECT_EQ(*manager->PendingNotifications()[0]->Notification()->DeliveryTime(), start.AddMinutes(245));
  // Further frames at the same clock time must not deliver anything again.
  Step(3);
  EXPECT_EQ(delivered.size(), 3u);
}

TEST_F(LocalNotificationsTest, CancelRemovesPendingAndDismissRemovesShown) {
  auto* manager = StartManager();
  auto shownSoon = manager->ScheduleNotification(Make(manager, "shown", "daily", 1));
  manager->ScheduleNotification(Make(manager, "a", "daily", 30));
  auto b = manager->ScheduleNotification(Make(manager, "b", "event", 30));
  Advance(1);
  Step();
  // Drops the entries from start-up and scheduling, so the comparison at the end sees just the
  // calls below.
  LocalNotificationsTesting::ClearCallLog();

  manager->CancelNotification(*b->Notification()->Id());
  EXPECT_EQ(PendingTitles(manager), std::vector<std::string>{"a"});
  manager->CancelNotification(99);  // no such notification: nothing happens
  manager->CancelAllNotifications();
  EXPECT_TRUE(manager->PendingNotifications().empty());
  // Cancelling touches pending entries only; one already shown stays until it is dismissed.
  EXPECT_EQ(ShownTitles(manager), std::vector<std::string>{"shown"});
  manager->DismissAllNotifications();
  EXPECT_TRUE(manager->ShownNotifications().empty());
  // The log records calls, not effects, so "Cancel 99" appears although it matched nothing.
  EXPECT_EQ(LocalNotificationsTesting::CallLog(),
            (std::vector<std::string>{"Cancel 3", "Cancel 99", "CancelAll", "DismissAll"}));
}

TEST_F(LocalNotificationsTest, StateSurvivesARestartAndLateOnesExpire) {
  auto* manager = StartManager();
  auto once = Make(manager, "once", "event", 30);
  once->SetBadgeNumber(4);
  once->SetSmallIcon("small");
  // The flag is set on the returned item after scheduling, so this change too has to reach the
  // store.
  manager->ScheduleNotification(once)->SetReschedule(true);
  manager->ScheduleNotification(Make(manager, "hourly", "daily", 10, TimeSpan::FromMinutes(60)));
  EndRun(manager);

  manager = StartManager({NotificationChannel{.Id = "extra"}});
  auto pending = manager->PendingNotifications();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_TRUE(pending[0]->Reschedule());
  EXPECT_EQ(pending[0]->Notification()->BadgeNumber(), 4);
  EXPECT_EQ(pending[0]->Notification()->SmallIcon(), "small");
  // The delivery time is kept as a point in time. The clock has not moved, so 30 minutes from now
  // is still the same moment.
  EXPECT_EQ(*pending[0]->Notification()->DeliveryTime(), DateTime::Now().AddMinutes(30));
  // The repeat interval exists on the Android kind only, so the cast also checks that the kind was
  // restored.
  auto* hourly = dynamic_cast<const AndroidLocalNotification*>(pending[1].get()->Notification().get());
  ASSERT_NE(hourly, nullptr);
  EXPECT_EQ(hourly->RepeatInterval(), TimeSpan::FromMinutes(60));
  EXPECT_EQ(manager->Channels().size(), 3u);  // the stored channels and the new one
  // The id counter survives the restart, as 1 and 2 are taken. At 500 minutes this one is still
  // not due after the 45 minutes below.
  EXPECT_EQ(manager->ScheduleNotification(Make(manager, "next", "extra", 500))->Notification()->Id(), 3);
  EndRun(manager);

  // The application stays closed past both times: the next start shows them and reports them expired.
  Advance(45);
  // Built by hand instead of through StartManager, because expiry is reported during
  // initialization and the handler must be attached before that.
  auto* object = Engine::GameObject::Create("Notifications");
  manager = object->AddComponent<LocalNotificationsManager>();
  std::vector<std::string> expired;
  manager->NotificationExpired.Add(
      [&](const std::shared_ptr<PendingNotification>& item) { expired.push_back(item->Notification()->Title()); });
  Engine::RoutineScheduler::RunCoroutine(manager->Initialize(DefaultChannels()));
  Step();
  // Reported in scheduling order: "once" was due at minute 30, "hourly" already at minute 10.
  EXPECT_EQ(expired, (std::vector<std::string>{"once", "hourly"}));
  EXPECT_EQ(ShownTitles(manager), (std::vector<std::string>{"once", "hourly"}));
  // The repeating one stays pending after expiring. The one-off is gone, even with its reschedule
  // flag set.
  EXPECT_EQ(PendingTitles(manager), (std::vector<std::string>{"hourly", "next"}));
}

TEST_F(LocalNotificationsTest, DamagedStoreIsReportedAndReplaced) {
  { std::ofstream(LocalNotificationsTesting::StoreFilePath()) << "{\"nextId\": 3, \"pending\": [tru"; }
  // The stored text breaks off inside a value. Start-up must still succeed, with an error in the
  // log and an empty list.
  auto* manager = StartManager();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is damaged"));
  EXPECT_TRUE(manager->PendingNotifications().empty());
  manager->ScheduleNotification(Make(manager, "fresh", "daily", 5));

  std::ifstream in(LocalNotificationsTesting::StoreFilePath());
  // With the last argument false, a parse error gives a discarded value instead of an exception,
  // which the next line checks.
  nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(stored.is_discarded());
  EXPECT_EQ(stored["pending"][0]["title"], "fresh");
}

TEST_F(LocalNotificationsTest, OnlyTheIPhoneKindCannotRepeat) {
  auto* manager = StartManager();
  EXPECT_NE(dynamic_cast<AndroidLocalNotification*>(manager->CreateNotification().get()), nullptr);
  // The kind is picked at each CreateNotification call, so the same manager changes its answer
  // without a new start.
  Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(dynamic_cast<AndroidLocalNotification*>(manager->CreateNotification().get()), nullptr);
  // The platform is a static setting that outlives this fixture, so it is set again for the tests
  // that follow.
  Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
}

}  // namespace
