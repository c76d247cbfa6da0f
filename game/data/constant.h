// The game's text constants: preference keys (each holds its own name), scene names, object tags,
// animation-state names and the UI layer that does not block drawing.
#pragma once

// Gathers the fixed strings that code shares with stored data and content, so that each is spelled
// in one place. The class cannot be instantiated and holds no state. Data passes the preference
// keys to the store for its reads and writes, which ties existing player data to their exact text.
// Keys that depend on a skin or a date are not listed, because ItemData::UnlockKey and
// Data::DailyClaimedKey build them at run time.
class Constant {
public:
  Constant() = delete;

  // Changing the text of a key abandons the value saved under it, and the matching Data getter
  // then returns its default.
  static constexpr const char* IS_FIRST_OPEN_GAME = "IS_FIRST_OPEN_GAME";
  static constexpr const char* IS_TESTING = "IS_TESTING";
  static constexpr const char* IS_WIN = "IS_WIN";
  static constexpr const char* INDEX_LEVEL_CURRENT = "INDEX_LEVEL_CURRENT";
  static constexpr const char* BACKGROUND_SOUND_STATE = "BACKGROUND_SOUND_STATE";
  static constexpr const char* FX_SOUND_STATE = "FX_SOUND_STATE";
  static constexpr const char* VIBRATE_STATE = "VIBRATE_STATE";
  static constexpr const char* CURRENCY_TOTAL = "CURRENCY_TOTAL";
  // This entry and the next hold dates as text in Data::DateFormat.
  static constexpr const char* DATE_TIME_START = "DATE_TIME_START";
  static constexpr const char* LAST_DAILY_REWARD_CLAIM = "LAST_DAILY_REWARD_CLAIM";
  static constexpr const char* PROGRESS_AMOUNT = "PROGRESS_AMOUNT";
  // The spelling with one P is part of the stored key. This entry is separate from
  // CURRENT_PLAYER_SKIN, and Data reads and writes the two independently.
  static constexpr const char* CURRENT_EQUIPED_SKIN = "CURRENT_EQUIPED_SKIN";
  static constexpr const char* IS_START_LOOPING_DAILY_REWARD = "IS_START_LOOPING_DAILY_REWARD";
  static constexpr const char* DAILY_REWARD_DAY_INDEX = "DAILY_REWARD_DAY_INDEX";
  static constexpr const char* TOTAL_CLAIM_DAILY_REWARD = "TOTAL_CLAIM_DAILY_REWARD";
  static constexpr const char* CURRENT_PLAYER_SKIN = "CURRENT_PLAYER_SKIN";
  static constexpr const char* PERCENT_WIN_GIFT = "PERCENT_WIN_GIFT";
  // Data treats these four as optional texts: setting no text deletes the entry instead of storing
  // an empty one.
  static constexpr const char* PLAYFAB_LOGIN_ID = "PLAYFAB_LOGIN_ID";
  static constexpr const char* PLAYER_ID = "PLAYER_ID";
  static constexpr const char* PLAYER_NAME = "PLAYER_NAME";
  static constexpr const char* PLAYER_COUNTRY_CODE = "PLAYER_COUNTRY_CODE";

  // From here on some texts differ from their constant's name, so use the constant and do not
  // derive the text from it.
  static constexpr const char* LOADING_SCENE = "LoadingScene";
  static constexpr const char* GAMEPLAY_SCENE = "GamePlayScene";

  // Integer settings kept in the same preference store. Their fallbacks are the DEFAULT_ constants
  // in Data, so a new setting needs an entry in both classes.
  static constexpr const char* USE_LEVEL_AB_TESTING = "USE_LEVEL_AB_TESTING";
  static constexpr const char* LEVEL_TURN_ON_INTERSTITIAL = "LEVEL_TURN_ON_INTERSTITIAL";
  static constexpr const char* COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL = "COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL";
  static constexpr const char* SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL = "SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL";
  static constexpr const char* SHOW_INTERSTITIAL_ON_LOSE_GAME = "SHOW_INTERSTITIAL_ON_LOSE_GAME";
  static constexpr const char* SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL = "SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL";

  // The text differs from the constant's name for TAG_FORBIDDEN, which is "ForbiddenArea".
  static constexpr const char* TAG_PLAYER = "Player";
  static constexpr const char* TAG_FORBIDDEN = "ForbiddenArea";
  static constexpr const char* TAG_CANON = "Canon";
  static constexpr const char* TAG_ENEMY = "Enemy";

  static constexpr const char* ANIM_IDLE = "Idle";
  static constexpr const char* ANIM_RUN = "Run";
  static constexpr const char* ANIM_FLY = "Fly";
  static constexpr const char* ANIM_DIE = "Die";
  static constexpr const char* ANIM_YAWN = "Yawn";
  static constexpr const char* ANIM_SEE = "See";
  static constexpr const char* ANIM_SLEEP = "Sleep";
  static constexpr const char* ANIM_PICK = "Pick";
  // The underscores and capitals belong to the state name.
  static constexpr const char* ANIM_DIE_ICE = "Die_Ice";
  static constexpr const char* ANIM_DIE_FIRE = "Die_Fire";
  static constexpr const char* ANIM_ATTACK = "Attack";
  static constexpr const char* ANIM_VICTORY = "Victory";
  static constexpr const char* ANIM_TAKE_DAME = "Take_Dame";
  static constexpr const char* ANIM_AFRAID = "Afraid";
  static constexpr const char* ANIM_OPEN = "Open";
  static constexpr const char* ANIM_CRY = "Cry";
  static constexpr const char* ANIM_EMPTY = "Empty";
  static constexpr const char* ANIM_MOVE_LEFT = "Move_Left";
  static constexpr const char* ANIM_MOVE_RIGHT = "Move_Right";
  static constexpr const char* ANIM_INDENT = "Indent";

  // Written with a capital G inside the word; a lookup by "Background" would be a different
  // string.
  static constexpr const char* LAYER_BACKGROUND = "BackGround";
};
