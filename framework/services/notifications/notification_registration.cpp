// Component registration of the notification console: its template fields and the methods templates may bind.
#include "framework/services/notifications/notification_registration.h"

#include "framework/services/notifications/notification_console.h"
#include "platform/assets/component_registration.h"
#include "platform/ui/invokable_methods.h"

namespace Zelvane::Notification {

// Opens the notification console to templates: its entries and its event become fields, and two of
// its methods without arguments can be bound by name. The registration function handles the
// manager's components first, then the console, then the method names.
ZELVANE_COMPONENT(NotificationConsole) {
  fields.Add("structures", &NotificationConsole::structures)
      .Add("onUpdateDeliveryTime", &NotificationConsole::onUpdateDeliveryTime);
}

void RegisterNotificationComponents() {
  Sdk::RegisterLocalNotificationsComponents();
  ZELVANE_USE_COMPONENT(NotificationConsole);
  // The initialiser of a static local runs once per process, so calling the function again does
  // not register the names a second time.
  static const bool methodsRegistered = [] {
    Engine::UI::InvokableMethods::Register<NotificationConsole>("NotificationConsole.UpdateDeliveryTime",
                                                                &NotificationConsole::UpdateDeliveryTime);
    Engine::UI::InvokableMethods::Register<NotificationConsole>("NotificationConsole.JobScheduleNotification",
                                                                &NotificationConsole::JobScheduleNotification);
    return true;
  }();
  (void)methodsRegistered;
}

}  // namespace Zelvane::Notification
