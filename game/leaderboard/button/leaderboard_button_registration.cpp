/*
 * Describes the leaderboard button and the two silent login components to the template loader;
 * only the button has fields to fill, and the register function puts all three descriptions to
 * use.
 */
#include "game/leaderboard/button/leaderboard_button_registration.h"

#include "game/leaderboard/button/button_leaderboard.h"
#include "game/leaderboard/button/silent_login.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/object_codecs.h"

ZELVANE_COMPONENT(ButtonLeaderboard) {
  fields.Add("block", &ButtonLeaderboard::block).Add("nameTable", &ButtonLeaderboard::nameTable);
}

ZELVANE_COMPONENT(PlayfabSilentLogin) {}

ZELVANE_COMPONENT(SilentLogin) {}

void RegisterLeaderboardButtonComponents() {
  ZELVANE_USE_COMPONENT(ButtonLeaderboard);
  ZELVANE_USE_COMPONENT(PlayfabSilentLogin);
  ZELVANE_USE_COMPONENT(SilentLogin);
}
