// HandleIconFacebook: colours the icon of the ranking popup's friend tab as selected or not.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/color.h"
#include "platform/ui/image.h"

class HandleIconFacebook : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::UI::Image> imgFacebook;
  Engine::Color colorUnslect = Engine::Color::white();
  Engine::Color colorSlected = Engine::Color::white();

  void Select();
  void DeSelect();
};
