// The manager as a component type of templates and scenes (it has no fields of its own).
#include "platform/assets/component_registration.h"
#include "platform/sdk/notifications/local_notifications.h"

namespace Sdk {

ZELVANE_COMPONENT(LocalNotificationsManager) {}

void RegisterLocalNotificationsComponents() { ZELVANE_USE_COMPONENT(LocalNotificationsManager); }

}  // namespace Sdk
