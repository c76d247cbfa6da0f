// Template fields of the sound and effect managers.
#include "game/services/sound/sound_registration.h"

#include "platform/assets/component_registration.h"
#include "game/services/sound/sound_controller.h"
#include "game/services/sound/vfx_spawn_controller.h"

// Ties the keys used in template data to the members they fill, so both managers receive their
// audio sources and effect lists from content instead of from code.
ZELVANE_COMPONENT(SoundController) {
  fields.Add("BackgroundAudio", &SoundController::BackgroundAudio).Add("FxAudio", &SoundController::FxAudio);
}

// Describes one element of VisualEffectDatas; it is a plain struct, so RegisterSoundComponents has
// no entry for it.
void DescribeFields(Engine::FieldTable<VisualEffectData>& fields) {
  fields.Add("EffectList", &VisualEffectData::EffectList).Add("VisualEffectType", &VisualEffectData::VisualEffectType);
}

ZELVANE_COMPONENT(VFXSpawnController) { fields.Add("VisualEffectDatas", &VFXSpawnController::VisualEffectDatas); }

void RegisterSoundComponents() {
  ZELVANE_USE_COMPONENT(SoundController);
  ZELVANE_USE_COMPONENT(VFXSpawnController);
}
