// LeaderboardElement: one row of the ranking popup: rank, flag, name and score, coloured by a preset, with the
// top-three decoration and the marker of the player's own row.
#pragma once

#include <optional>
#include <string>

#include "framework/services/backend/internal_config.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LeaderboardElement : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::UI::Text> txtRank;
  Engine::Ref<Engine::UI::Image> imgCountry;
  Engine::Ref<Engine::UI::Text> txtUserName;
  Engine::Ref<Engine::UI::Text> txtScore;
  Engine::Ref<Engine::UI::Image> imgForcegound;
  Engine::Ref<Engine::UI::Image> imgOverlay1;
  Engine::Ref<Engine::UI::Image> imgOverlay2;
  Engine::Ref<Engine::GameObject> you;
  Engine::Ref<Engine::UI::Image> imgHeader;
  Engine::Ref<Engine::GameObject> imgCircleRank;
  Engine::Ref<Engine::GameObject> decor;
  std::optional<Zelvane::GameService::InternalConfig> userInternalConfig;

  // Fills the row. `userName` is shown as plain text; a missing name shows as empty.
  virtual void Init(const std::optional<Zelvane::GameService::InternalConfig>& record, int rank, Engine::Sprite* flag,
                    const std::optional<std::string>& userName, int score, const PopupLeaderboard::ElementColor& colors,
                    Engine::UI::Canvas* root, bool isSelf);
};
