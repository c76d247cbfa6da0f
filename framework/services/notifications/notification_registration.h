// Registers the notification console (and the notifications manager it sits beside) as component types.
#pragma once

namespace Zelvane::Notification {

void RegisterNotificationComponents();

}  // namespace Zelvane::Notification
