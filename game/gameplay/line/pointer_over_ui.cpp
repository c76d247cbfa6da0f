// UI hits on the "BackGround" layer (the full-screen background picture) never block drawing.
#include "game/gameplay/line/pointer_over_ui.h"

#include "game/data/constant.h"
#include "platform/engine/input.h"
#include "platform/engine/layer_mask.h"
#include "platform/ui/event_system.h"

bool IsPointerOverBlockingUI() {
  const Engine::Vector3 pointer = Engine::Input::mousePosition();
  return Engine::UI::IsPointerOverUI({pointer.x, pointer.y}, Engine::LayerMask::NameToLayer(Constant::LAYER_BACKGROUND));
}
