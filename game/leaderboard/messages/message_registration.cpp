/*
 * Describes the two message popups to the template loader, each as the common popup fields
 * followed by its own references.
 */
#include "game/leaderboard/messages/message_registration.h"

#include "game/leaderboard/messages/popup_no_internet.h"
#include "game/leaderboard/messages/popup_notification.h"
#include "game/popups/popup_registration.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/object_codecs.h"
#include "platform/ui/invokable_methods.h"

ZELVANE_COMPONENT(PopupNoInternet) {
  // The fields shared by popups come from this helper, so a change there reaches both
  // descriptions.
  AddPopupFields(fields);
  fields.Add("btnOk", &PopupNoInternet::btnOk);
}

ZELVANE_COMPONENT(PopupNotification) {
  AddPopupFields(fields);
  fields.Add("txtMessage", &PopupNotification::txtMessage).Add("btnOk", &PopupNotification::btnOk);
}

void RegisterLeaderboardMessageComponents() {
  ZELVANE_USE_COMPONENT(PopupNoInternet);
  ZELVANE_USE_COMPONENT(PopupNotification);
}
