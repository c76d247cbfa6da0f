// One ranking row: texts, preset colours, flag and the top-three look.
#include "game/leaderboard/ranking/leaderboard_element.h"

#include "platform/ui/effects.h"

namespace {

// The helpers here do nothing when the reference yields no object, so Init can fill a row whose
// template leaves some parts unset.
void Paint(const Engine::Ref<Engine::UI::Image>& image, Engine::Color color) {
  if (Engine::UI::Image* target = image.Get()) target->SetColor(color);
}
void Paint(const Engine::Ref<Engine::UI::Text>& label, Engine::Color color) {
  if (Engine::UI::Text* target = label.Get()) target->SetColor(color);
}
void Write(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
  if (Engine::UI::Text* target = label.Get()) target->SetText(std::move(text));
}
void Show(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void LeaderboardElement::Init(const std::optional<Zelvane::GameService::InternalConfig>& record, int rank,
                              Engine::Sprite* flag, const std::optional<std::string>& userName, int score,
                              const PopupLeaderboard::ElementColor& colors, Engine::UI::Canvas* root, bool isSelf) {
  (void)root;  // kept by the caller's signature; the row draws under its own canvas
  // The record is only kept on the row; the flag, name and score drawn below come from their own
  // arguments.
  userInternalConfig = record;
  Write(txtRank, std::to_string(rank));
  Write(txtUserName, userName.value_or(std::string()));
  Write(txtScore, std::to_string(score));

  Paint(txtScore, colors.colorText);
  Paint(txtUserName, colors.colorText);
  Paint(imgForcegound, colors.colorBackground);
  Paint(imgOverlay1, colors.colorOverlay);
  Paint(imgOverlay2, colors.colorBoder);
  Paint(imgHeader, colors.colorHeader);

  if (Engine::UI::Image* country = imgCountry.Get()) {
    country->SetSprite(flag);
    country->gameObject()->SetActive(flag != nullptr);  // no flag for a player without a known country
  }
  Show(you, isSelf);

  // Ranks 1 to 3 trade the circle and number for the decoration and the shine: rank 3 shows decor,
  // while rank 4, or a rank of 0, shows the plain number. Both looks are set on every call, so a
  // row filled again with another rank keeps nothing of the earlier one.
  const bool topThree = rank >= 1 && rank <= 3;
  Show(imgCircleRank, !topThree);
  // The number was written above even for the top three; only its object is hidden.
  if (Engine::UI::Text* label = txtRank.Get()) label->gameObject()->SetActive(!topThree);
  Show(decor, topThree);
  if (auto* shine = GetComponent<Engine::UI::ShineEffect>()) shine->SetEnabled(topThree);
}
