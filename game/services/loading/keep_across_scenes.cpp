// The keep-across-scenes marker component.
#include "game/services/loading/keep_across_scenes.h"

#include "platform/assets/component_registration.h"
#include "platform/engine/object.h"

// Awake runs before a later scene load could destroy the object.
void KeepAcrossScenes::Awake() { Engine::Object::DontDestroyOnLoad(gameObject()); }

ZELVANE_COMPONENT(KeepAcrossScenes) {}
