// Zelvane::Notification::NotificationConsole: keeps the player's reminder notifications in step with the
// application's life. In the foreground none of its notifications is pending or shown; going to the background
// schedules the automatic entries with a random text each; coming back cancels and dismisses them again. Other
// code schedules the manual entries by channel id or index. Needs the notifications manager on the same object.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/notifications/notification_data.h"
#include "platform/async/routine.h"
#include "platform/async/routine_scheduler.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sdk/notifications/local_notifications.h"
#include "platform/system/datetime.h"
#include "platform/system/timespan.h"
#include "platform/ui/ui_event.h"

namespace Zelvane::Notification {

class NotificationConsole : public Engine::MonoBehaviour {
public:
  // The three default entries: "channel_repeat" (automatic, every 1440 minutes), "channel_event" and
  // "channel_noti" (one-off after 120 minutes, on request).
  NotificationConsole();

  std::vector<NotificationStuctureData> structures;
  Engine::UI::UIEvent<> onUpdateDeliveryTime;  // raised after each automatic scheduling

  // The notifications manager of this object (null when it has none); found on first use and kept.
  Sdk::LocalNotificationsManager* Manager();

  // Schedules one notification; does nothing when the manager gives no notification (not initialised yet).
  // The repeat interval applies only to the notification kinds that can repeat.
  void SendNotification(const std::string& title, const std::string& body, System::DateTime deliveryTime,
                        std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                        const std::string& smallIcon, const std::string& largeIcon,
                        std::optional<System::TimeSpan> timeRepeatAt = std::nullopt);

  // Schedules every automatic entry with a random text.
  void UpdateDeliveryTime();
  // Schedules one manual entry (automatic ones are left alone) with a random text, customTimeSchedule minutes
  // from now (-1: the entry's own minutes). The id form takes the first entry of that channel and only warns
  // when there is none; an index outside `structures` raises ArgumentOutOfRangeException("index").
  void UpdateDeliveryTimeBy(const std::string& id, int customTimeSchedule);
  void UpdateDeliveryTimeBy(int index, int customTimeSchedule);
  // The same with the entry's text at indexData (outside its texts: ArgumentOutOfRangeException("indexData")).
  void UpdateDeliveryTimeByIncremental(const std::string& id, int indexData, int customTimeSchedule);
  void UpdateDeliveryTimeByIncremental(int index, int indexData, int customTimeSchedule);

  // The background step: once the manager is initialised, clears everything, schedules the automatic entries
  // and raises onUpdateDeliveryTime.
  void JobScheduleNotification();
  // Cancels the scheduled notification of the item (ArgumentNullException("item") for none).
  void CancelPendingNotificationItem(const std::shared_ptr<Sdk::PendingNotification>& item);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

private:
  static Engine::Routine StartRoutine(Engine::Ref<NotificationConsole> self);
  void BuildChannels();
  // Cancels and dismisses everything once the manager is initialised; false (doing nothing) before.
  bool ClearAllIfInitialized();
  void ScheduleEntry(std::size_t index, int minutes, const NotificationData& data);
  std::string ChannelIdAt(std::size_t index) const;
  std::size_t CheckedIndex(int index) const;
  void OnLocalNotificationDelivered(const std::shared_ptr<Sdk::PendingNotification>& item);
  void OnLocalNotificationExpired(const std::shared_ptr<Sdk::PendingNotification>& item);

  std::vector<Sdk::NotificationChannel> _channels;
  Engine::Ref<Sdk::LocalNotificationsManager> _manager;
  Engine::Ref<Sdk::LocalNotificationsManager> _subscribed;  // the manager whose events this console listens to
  Engine::CoroutineHandle _startRoutine;
};

}  // namespace Zelvane::Notification
