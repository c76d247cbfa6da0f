// The friend tab's icon colours.
#include "game/leaderboard/ranking/handle_icon_facebook.h"

// Sets the friend tab's icon to one of two preset colours, skipping a missing image.
void HandleIconFacebook::Select() {
  if (Engine::UI::Image* image = imgFacebook.Get()) image->SetColor(colorSlected);
}

void HandleIconFacebook::DeSelect() {
  if (Engine::UI::Image* image = imgFacebook.Get()) image->SetColor(colorUnslect);
}
