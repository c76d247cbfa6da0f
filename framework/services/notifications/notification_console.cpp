// The notification console: channels from the entries, the start routine that waits for the manager, the
// background and foreground steps, and scheduling by entry.
#include "framework/services/notifications/notification_console.h"

#include <span>

#include "framework/helpers/c.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Notification {
namespace {

// Channels, scheduling and clearing all meet at one notifications manager, looked up when needed
// and checked for null before use. Start builds one channel per entry and hands them to the
// manager; from then on, focus and pause changes drive a cycle in which leaving clears and
// reschedules, and returning only clears. The public scheduling methods resolve an entry, a delay
// and a text, then pass through ScheduleEntry to SendNotification. An entry index also serves as
// the index into _channels, so entries must keep their order once the channels are built.
constexpr const char* kSmallIcon = "icon_0";
constexpr const char* kLargeIcon = "icon_1";

// Only the id, name and description vary; the entry type picks the last two. Entries of the same
// type therefore share a name: "channel_event" and "channel_noti" are separate channels, both
// named "Cygnus".
Sdk::NotificationChannel ChannelFor(const NotificationStuctureData& entry) {
  const bool repeat = entry.type == TypeNoti::Repeat;
  return Sdk::NotificationChannel{.Id = entry.chanel,
                                  .Name = repeat ? "Nova" : "Cygnus",
                                  .Description = repeat ? "Daily Newsletter" : "Newsletter Announcement",
                                  .ShowsBadge = true,
                                  .ShowsLights = false,
                                  .Vibrates = true,
                                  .HighPriority = false,
                                  .Style = Sdk::NotificationStyle::Popup,
                                  .Privacy = Sdk::NotificationPrivacy::Public,
                                  .VibrationPattern = std::nullopt};
}

// Now plus the minutes, as a local time in whole seconds.
System::DateTime DeliveryTimeIn(int minutes) {
  // Minutes are added before the time is split into parts, so day and month roll over correctly:
  // 23:30:10.750 plus 120 minutes becomes 01:30:10 on the next day, the fraction being dropped by
  // the rebuild.
  System::DateTime time = System::DateTime::Now().AddMinutes(minutes);
  return System::DateTime(time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second(),
                          System::DateTimeKind::Local);
}

// The index of the first entry of the channel `id`; none (after a warning) when no entry has it.
std::optional<int> EntryIndexOf(const std::vector<NotificationStuctureData>& structures, const std::string& id) {
  for (std::size_t i = 0; i < structures.size(); ++i) {
    if (structures[i].chanel == id) return static_cast<int>(i);
  }
  Engine::Debug::LogWarning("id: " + id + " not exist! please check again!");
  return std::nullopt;
}

}  // namespace

// 1440 minutes is 24 hours, so the repeating entry comes once a day. It is the one default entry
// that UpdateDeliveryTime picks up; the other two wait for a call of the UpdateDeliveryTimeBy
// family. No texts are set here.
NotificationConsole::NotificationConsole()
    : structures{
          NotificationStuctureData{.type = TypeNoti::Repeat, .chanel = "channel_repeat", .minute = 1440, .autoSchedule = true},
          NotificationStuctureData{.type = TypeNoti::OnceTime, .chanel = "channel_event", .minute = 120, .autoSchedule = false},
          NotificationStuctureData{.type = TypeNoti::OnceTime, .chanel = "channel_noti", .minute = 120, .autoSchedule = false},
      } {}

// Only a found manager ends the search: while _manager is empty each call looks again, so a
// manager added to the object later is still picked up.
Sdk::LocalNotificationsManager* NotificationConsole::Manager() {
  if (!_manager) _manager = Engine::Ref<Sdk::LocalNotificationsManager>(GetComponent<Sdk::LocalNotificationsManager>());
  return _manager.Get();
}

// The handle is kept so that OnDestroy can stop the routine while it still waits for the manager.
void NotificationConsole::Start() {
  _startRoutine = Engine::RoutineScheduler::RunCoroutine(StartRoutine(Engine::Ref<NotificationConsole>(this)));
}

Engine::Routine NotificationConsole::StartRoutine(Engine::Ref<NotificationConsole> self) {
  // The channels must exist before Initialize, which receives them below.
  self->BuildChannels();
  Sdk::LocalNotificationsManager* manager = self->Manager();
  if (manager == nullptr) {
    Engine::Debug::LogError("NotificationConsole: no notifications manager on \"" + self->gameObject()->name() + "\".");
    co_return;
  }
  co_yield manager->Initialize(self->_channels);
  // The console may have been destroyed during the wait, so the reference is tested before any
  // member is touched again.
  if (!self) co_return;
  // Removes what an earlier run left scheduled or on display, as the application is now in the
  // foreground.
  self->ClearAllIfInitialized();
}

// Keeps the order of the entries, which ChannelIdAt relies on. Clearing first makes a second call
// replace the channels instead of appending duplicates.
void NotificationConsole::BuildChannels() {
  _channels.clear();
  _channels.reserve(structures.size());
  for (const auto& entry : structures) _channels.push_back(ChannelFor(entry));
}

// Both calls are needed: cancelling deals with notifications still to come, dismissing with those
// already shown. This covers manual entries too, not just the automatic ones. The result tells
// JobScheduleNotification whether it may schedule.
bool NotificationConsole::ClearAllIfInitialized() {
  Sdk::LocalNotificationsManager* manager = Manager();
  if (manager == nullptr || !manager->Initialized()) return false;
  manager->CancelAllNotifications();
  manager->DismissAllNotifications();
  return true;
}

void NotificationConsole::OnEnable() {
  Sdk::LocalNotificationsManager* manager = Manager();
  if (manager == nullptr) return;
  manager->NotificationDelivered.Add({this, &NotificationConsole::OnLocalNotificationDelivered});
  manager->NotificationExpired.Add({this, &NotificationConsole::OnLocalNotificationExpired});
  // Remembers which manager received the handlers, so that OnDisable removes them from that one
  // even if _manager has come to refer to another.
  _subscribed = _manager;
}

void NotificationConsole::OnDisable() {
  // A manager that no longer exists yields null here and needs no removal. The object and method
  // pairs must match those added in OnEnable.
  if (Sdk::LocalNotificationsManager* manager = _subscribed.Get()) {
    manager->NotificationDelivered.Remove({this, &NotificationConsole::OnLocalNotificationDelivered});
    manager->NotificationExpired.Remove({this, &NotificationConsole::OnLocalNotificationExpired});
  }
  _subscribed = {};
}

void NotificationConsole::OnDestroy() {
  if (_startRoutine.IsValid()) Engine::RoutineScheduler::KillCoroutines(_startRoutine);
  _startRoutine = {};
}

// Delivery and expiry change nothing here: the next background step schedules afresh anyway.
void NotificationConsole::OnLocalNotificationDelivered(const std::shared_ptr<Sdk::PendingNotification>&) {}
void NotificationConsole::OnLocalNotificationExpired(const std::shared_ptr<Sdk::PendingNotification>&) {}

// One trip to the background may report both lost focus and a pause. The job then runs twice, but
// since it clears before it schedules, the automatic entries are not doubled.
void NotificationConsole::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) JobScheduleNotification();
  else ClearAllIfInitialized();
}

void NotificationConsole::OnApplicationPause(bool paused) {
  if (paused) JobScheduleNotification();
  else ClearAllIfInitialized();
}

void NotificationConsole::SendNotification(const std::string& title, const std::string& body,
                                           System::DateTime deliveryTime, std::optional<int> badgeNumber,
                                           bool reschedule, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon,
                                           std::optional<System::TimeSpan> timeRepeatAt) {
  Sdk::LocalNotificationsManager* manager = Manager();
  if (manager == nullptr) return;
  std::shared_ptr<Sdk::LocalNotification> notification = manager->CreateNotification();
  if (!notification) return;
  notification->SetTitle(title);
  notification->SetBody(body);
  // The group carries the channel id, the same text that ChannelFor put into the channel's Id.
  notification->SetGroup(channelId);
  if (timeRepeatAt) {
    // Only the Android notification type takes a repeat interval here; with another type the cast
    // gives null and the notification is scheduled without one.
    if (auto* android = dynamic_cast<Sdk::AndroidLocalNotification*>(notification.get()))
      android->SetRepeatInterval(timeRepeatAt);
  }
  notification->SetDeliveryTime(deliveryTime);
  notification->SetSmallIcon(smallIcon);
  notification->SetLargeIcon(largeIcon);
  if (badgeNumber) notification->SetBadgeNumber(badgeNumber);
  std::shared_ptr<Sdk::PendingNotification> pending = manager->ScheduleNotification(notification);
  // The reschedule flag belongs to the pending item, which exists only after scheduling, so it
  // cannot be set along with the fields above.
  if (pending) pending->SetReschedule(reschedule);
}

// The channel built for the entry at start; before start (or for an entry added since) the entry's own id,
// which is what the channel would carry.
std::string NotificationConsole::ChannelIdAt(std::size_t index) const {
  if (index < _channels.size()) return _channels[index].Id;
  return structures[index].chanel;
}

void NotificationConsole::ScheduleEntry(std::size_t index, int minutes, const NotificationData& data) {
  const NotificationStuctureData& entry = structures[index];
  std::optional<System::TimeSpan> repeat;
  // The delay doubles as the interval: 1440 gives a first delivery in one day and a repeat every
  // day after it. One-off entries leave the interval empty.
  if (entry.type == TypeNoti::Repeat) repeat = System::TimeSpan::FromMinutes(minutes);
  SendNotification(data.title, data.message, DeliveryTimeIn(minutes), std::nullopt, false, ChannelIdAt(index),
                   kSmallIcon, kLargeIcon, repeat);
}

// Clears nothing itself, so calling it twice in a row schedules each automatic entry twice.
// JobScheduleNotification clears beforehand.
void NotificationConsole::UpdateDeliveryTime() {
  for (std::size_t i = 0; i < structures.size(); ++i) {
    if (!structures[i].autoSchedule) continue;
    NotificationData data = C::PickRandom(std::span<const NotificationData>(structures[i].datas));
    ScheduleEntry(i, structures[i].minute, data);
  }
}

std::size_t NotificationConsole::CheckedIndex(int index) const {
  // With three entries, 0 to 2 pass, while -1 and 3 raise the exception.
  if (index < 0 || static_cast<std::size_t>(index) >= structures.size())
    throw System::ArgumentOutOfRangeException("index", "The index names no notification entry.");
  return static_cast<std::size_t>(index);
}

void NotificationConsole::UpdateDeliveryTimeBy(int index, int customTimeSchedule) {
  std::size_t at = CheckedIndex(index);
  const NotificationStuctureData& entry = structures[at];
  if (entry.autoSchedule) return;
  // Only -1 selects the entry's own delay: for "channel_event" -1 gives 120 minutes and 30 gives
  // 30. Other values, 0 included, are used as they are.
  int minutes = customTimeSchedule == -1 ? entry.minute : customTimeSchedule;
  NotificationData data = C::PickRandom(std::span<const NotificationData>(entry.datas));
  ScheduleEntry(at, minutes, data);
}

void NotificationConsole::UpdateDeliveryTimeByIncremental(int index, int indexData, int customTimeSchedule) {
  std::size_t at = CheckedIndex(index);
  const NotificationStuctureData& entry = structures[at];
  if (entry.autoSchedule) return;
  // Checked after the automatic entries have been turned away, so for those a wrong indexData is
  // ignored instead of raising.
  if (indexData < 0 || static_cast<std::size_t>(indexData) >= entry.datas.size())
    throw System::ArgumentOutOfRangeException("indexData", "The index names no text of the entry.");
  int minutes = customTimeSchedule == -1 ? entry.minute : customTimeSchedule;
  NotificationData data = entry.datas[static_cast<std::size_t>(indexData)];
  ScheduleEntry(at, minutes, data);
}

void NotificationConsole::UpdateDeliveryTimeBy(const std::string& id, int customTimeSchedule) {
  // An index found by id is within range, so the call cannot fail on CheckedIndex; an automatic
  // entry is still left alone.
  if (std::optional<int> index = EntryIndexOf(structures, id)) UpdateDeliveryTimeBy(*index, customTimeSchedule);
}

void NotificationConsole::UpdateDeliveryTimeByIncremental(const std::string& id, int indexData, int customTimeSchedule) {
  if (std::optional<int> index = EntryIndexOf(structures, id)) {
    UpdateDeliveryTimeByIncremental(*index, indexData, customTimeSchedule);
  }
}

void NotificationConsole::JobScheduleNotification() {
  if (!ClearAllIfInitialized()) return;
  UpdateDeliveryTime();
  // Raised after the clearing, so notifications that a handler schedules here stay pending in the
  // background. Manual entries scheduled earlier were cancelled above, which makes this the place
  // to schedule them again.
  onUpdateDeliveryTime.Invoke();
}

void NotificationConsole::CancelPendingNotificationItem(const std::shared_ptr<Sdk::PendingNotification>& item) {
  // Tested before the manager is looked up, so a null item raises even on an object without a
  // manager.
  if (!item) throw System::ArgumentNullException("item");
  Sdk::LocalNotificationsManager* manager = Manager();
  if (manager == nullptr) return;
  // A notification that carries no id cannot be addressed and is skipped.
  if (auto id = item->Notification()->Id()) manager->CancelNotification(*id);
}

}  // namespace Zelvane::Notification
