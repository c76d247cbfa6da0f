// UI hits on the "BackGround" layer (the full-screen background picture) never block drawing. A press taken by a
// button counts as over the UI for the rest of its frame, even when the click has closed the screen it landed on.
#include "game/gameplay/line/pointer_over_ui.h"

#include "game/data/constant.h"
#include "platform/engine/layer_mask.h"
#include "platform/ui/event_system.h"

bool IsPointerOverBlockingUI() {
  return Engine::UI::IsPointerTakenByUI(Engine::LayerMask::NameToLayer(Constant::LAYER_BACKGROUND));
}
