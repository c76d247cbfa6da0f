// Local-notifications service stand-in: a component that registers notification channels, schedules, cancels
// and dismisses notifications and delivers them when the wall clock reaches their time. Its state (channels,
// pending and shown notifications) is kept in "local_notifications.json" in the persistent-data directory, so a
// notification scheduled before the application closed is still pending at the next run. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/routine.h"
#include "platform/engine/component.h"
#include "platform/system/datetime.h"
#include "platform/system/event.h"
#include "platform/system/timespan.h"

namespace Sdk {

enum class NotificationStyle { None, Popup };
enum class NotificationPrivacy { Public, Private, Secret };

// How the device presents the notifications of one channel.
struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  bool ShowsBadge = true;
  bool ShowsLights = false;
  bool Vibrates = true;
  bool HighPriority = false;
  NotificationStyle Style = NotificationStyle::Popup;
  NotificationPrivacy Privacy = NotificationPrivacy::Public;
  std::optional<std::vector<int>> VibrationPattern;  // milliseconds; none for the device's own pattern
};

// A notification being prepared. Scheduling copies it; later changes to this object change nothing scheduled.
class LocalNotification {
public:
  virtual ~LocalNotification() = default;

  // Given by the service when scheduled (or set beforehand to replace the pending notification of that id).
  std::optional<int> Id() const { return id_; }
  void SetId(std::optional<int> id) { id_ = id; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& Body() const { return body_; }
  void SetBody(std::string body) { body_ = std::move(body); }
  // The channel the notification is posted in (the first registered channel when empty).
  const std::string& Group() const { return group_; }
  void SetGroup(std::string group) { group_ = std::move(group); }
  std::optional<System::DateTime> DeliveryTime() const { return deliveryTime_; }
  void SetDeliveryTime(std::optional<System::DateTime> time) { deliveryTime_ = time; }
  const std::string& SmallIcon() const { return smallIcon_; }
  void SetSmallIcon(std::string icon) { smallIcon_ = std::move(icon); }
  const std::string& LargeIcon() const { return largeIcon_; }
  void SetLargeIcon(std::string icon) { largeIcon_ = std::move(icon); }
  std::optional<int> BadgeNumber() const { return badgeNumber_; }
  void SetBadgeNumber(std::optional<int> badge) { badgeNumber_ = badge; }

  virtual std::shared_ptr<LocalNotification> Clone() const { return std::make_shared<LocalNotification>(*this); }

private:
  std::optional<int> id_;
  std::string title_;
  std::string body_;
  std::string group_;
  std::optional<System::DateTime> deliveryTime_;
  std::string smallIcon_;
  std::string largeIcon_;
  std::optional<int> badgeNumber_;
};

// The kind the service makes on every platform but iPhone: it can repeat.
class AndroidLocalNotification : public LocalNotification {
public:
  // After its first delivery the notification comes again every interval (none: once).
  std::optional<System::TimeSpan> RepeatInterval() const { return repeatInterval_; }
  void SetRepeatInterval(std::optional<System::TimeSpan> interval) { repeatInterval_ = interval; }

  std::shared_ptr<LocalNotification> Clone() const override {
    return std::make_shared<AndroidLocalNotification>(*this);
  }

private:
  std::optional<System::TimeSpan> repeatInterval_;
};

struct NotificationStore;

// A scheduled notification as the service holds it.
class PendingNotification {
public:
  PendingNotification(std::shared_ptr<const LocalNotification> notification, std::weak_ptr<NotificationStore> store)
      : notification_(std::move(notification)), store_(std::move(store)) {}

  const std::shared_ptr<const LocalNotification>& Notification() const { return notification_; }
  // Kept with the notification (and stored); the application's own choice to schedule it again when it
  // comes back and finds it delivered.
  bool Reschedule() const { return reschedule_; }
  void SetReschedule(bool reschedule);

private:
  friend struct NotificationStore;
  std::shared_ptr<const LocalNotification> notification_;
  std::weak_ptr<NotificationStore> store_;
  bool reschedule_ = false;
};

using PendingNotificationEvent = System::Event<const std::shared_ptr<PendingNotification>&>;

class LocalNotificationsManager : public Engine::MonoBehaviour {
public:
  LocalNotificationsManager();
  ~LocalNotificationsManager() override;

  // Registers the channels (replacing those of the same id) and starts the service: the returned routine ends
  // when it is ready, after the stored notifications were read (a run takes one frame by default). A channel
  // without an id raises ArgumentException. Notifications that came due while the application was not running
  // are shown and reported through NotificationExpired.
  Engine::Routine Initialize(std::vector<NotificationChannel> channels);
  bool Initialized() const;

  // A new notification to fill in; none until the service is initialised.
  std::shared_ptr<LocalNotification> CreateNotification();
  // Schedules a copy of the notification and returns its pending entry. Raises InvalidOperationException before
  // initialisation, ArgumentNullException("notification") for none and ArgumentException when it has no
  // delivery time or names no registered channel.
  std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<LocalNotification>& notification);
  // Cancel removes pending notifications; dismiss removes shown ones. All raise InvalidOperationException
  // before initialisation.
  void CancelNotification(int notificationId);
  void CancelAllNotifications();
  void DismissAllNotifications();

  std::vector<NotificationChannel> Channels() const;
  std::vector<std::shared_ptr<PendingNotification>> PendingNotifications() const;
  std::vector<std::shared_ptr<const LocalNotification>> ShownNotifications() const;

  // Raised when a pending notification is delivered (its time came while the application ran) and when one is
  // found delivered at initialisation (its time came while the application was not running).
  PendingNotificationEvent NotificationDelivered;
  PendingNotificationEvent NotificationExpired;

  // Delivers the notifications that are due by the wall clock.
  void Update() override;

private:
  std::shared_ptr<NotificationStore> store_;
};

// Registers the manager as a component type, so scenes and templates can carry it.
void RegisterLocalNotificationsComponents();

// Controls for tests (reset with the engine as well).
class LocalNotificationsTesting {
public:
  // Frames an initialisation takes before it is ready (default 1; 0 finishes inside the first step).
  static void SetInitializationFrames(int frames);
  // Ordered record of calls, for example "Initialize channel_a channel_b", "Schedule 1 channel_a",
  // "Cancel 1", "CancelAll", "DismissAll".
  static std::vector<std::string> CallLog();
  static void ClearCallLog();
  // "<persistent data>/local_notifications.json"
  static std::string StoreFilePath();
  static void Reset();
};

}  // namespace Sdk
